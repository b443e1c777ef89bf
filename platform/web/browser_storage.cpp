/*
 * Reads and writes the browser's localStorage through the page's script, turning its status codes
 * into optionals and bools.
 */
#include "platform/web/browser_storage.h"

#include "platform/web/page_bridge.h"

namespace trevlo {

std::optional<std::string> BrowserLocalStorage::get(const std::string& key) {
    int status = 0;
    char* value = js_storage_get(key.c_str(), &status);
    // Any status but 1 gives nothing, and value is then left unread.
    if (status != 1) return std::nullopt;
    return page_text(value);
}

bool BrowserLocalStorage::set(const std::string& key, const std::string& value) {
    return js_storage_set(key.c_str(), value.c_str()) != 0;
}

bool BrowserLocalStorage::remove(const std::string& key) { return js_storage_remove(key.c_str()) != 0; }

std::string BrowserLocalStorage::error() { return page_text(js_storage_error()); }

}  // namespace trevlo
