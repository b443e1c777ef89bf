/*
 * Hands each storage call to window.localStorage through small script functions, with text
 * crossing the border as UTF-8. Exceptions are caught on the script side, which leaves the
 * exception's name in Module.trevloStorageError and returns a failure code. error() reads that
 * name back; a later success does not clear it, so it should be asked for straight after a failing
 * call.
 */
#include "platform/web/browser_storage.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// clang-format off
EM_JS(char*, js_storage_get, (const char* key, int* status), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(key));
        // The shift turns a byte address into an index of 32-bit integers: address 64 is element
        // 16. Status 0 means no such key, 1 found and -1 that the browser threw.
        if (value === null) { HEAP32[status >> 2] = 0; return 0; }
        const size = lengthBytesUTF8(value) + 1;
        const out = _malloc(size);
        stringToUTF8(value, out, size);
        HEAP32[status >> 2] = 1;
        return out;
    } catch (e) {
        Module.trevloStorageError = String(e && e.name || e);
        HEAP32[status >> 2] = -1;
        return 0;
    }
});

EM_JS(int, js_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        Module.trevloStorageError = String(e && e.name || e);
        return 0;
    }
});

EM_JS(int, js_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
        return 1;
    } catch (e) {
        Module.trevloStorageError = String(e && e.name || e);
        return 0;
    }
});

EM_JS(char*, js_storage_error, (), {
    const text = Module.trevloStorageError || "storage unavailable";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

std::string take(char* owned) {
    // Copies before freeing, since the script allocated the buffer with _malloc and ownership ends
    // here.
    std::string out = owned != nullptr ? owned : "";
    std::free(owned);
    return out;
}

}  // namespace

namespace trevlo {

std::optional<std::string> BrowserLocalStorage::get(const std::string& key) {
    int status = 0;
    char* value = js_storage_get(key.c_str(), &status);
    // The status decides, not the text: a stored empty string is still a value.
    if (status != 1) return std::nullopt;
    return take(value);
}

bool BrowserLocalStorage::set(const std::string& key, const std::string& value) {
    return js_storage_set(key.c_str(), value.c_str()) != 0;
}

bool BrowserLocalStorage::remove(const std::string& key) { return js_storage_remove(key.c_str()) != 0; }

std::string BrowserLocalStorage::error() { return take(js_storage_error()); }

}  // namespace trevlo
