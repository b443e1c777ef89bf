/*
 * Presents a key-value store as files, with the path as key and the text as value. A change stores
 * or removes the value first, then raises the counter that stat reports as the modification time.
 * When read_file, replace or remove fails, the reason stays in error_.
 */
#include "platform/web/local_storage_file_ops.h"

#include <charconv>

namespace trevlo {

bool LocalStorageFileOps::fail(const std::string& what) {
    error_ = what + ": " + store_.error();
    return false;
}

std::uint64_t LocalStorageFileOps::counter(const std::string& path) {
    const auto text = store_.get(counter_key(path));
    std::uint64_t n = 0;
    // Text that does not start with a number leaves n at 0, like a missing counter.
    if (text) std::from_chars(text->data(), text->data() + text->size(), n);
    return n;
}

// A counter that cannot be stored leaves the size to tell the change.
void LocalStorageFileOps::bump(const std::string& path) {
    store_.set(counter_key(path), std::to_string(counter(path) + 1));
}

FileStamp LocalStorageFileOps::stat(const std::string& path) {
    FileStamp stamp;
    const auto value = store_.get(path);
    if (!value) return stamp;
    stamp.exists = true;
    stamp.size = value->size();
    // A count rather than a time, so a new text of the same length still changes the stamp.
    stamp.mtime_ns = static_cast<std::int64_t>(counter(path));
    return stamp;
}

PathKind LocalStorageFileOps::kind(const std::string& path) {
    return store_.get(path) ? PathKind::regular : PathKind::missing;
}

ReadResult LocalStorageFileOps::read_file(const std::string& path, std::string& out, std::uint64_t most) {
    out.clear();
    auto value = store_.get(path);
    if (!value) {
        error_ = "no such key " + path;
        return ReadResult::missing;
    }
    // A text of exactly `most` bytes is still read; a refused one leaves `out` empty.
    if (value->size() > most) {
        error_ = "it is larger than " + size_in_words(most);
        return ReadResult::too_large;
    }
    out = std::move(*value);
    return ReadResult::ok;
}

bool LocalStorageFileOps::ensure_dir(const std::string& /*dir*/) { return true; }

// One set of the key: the store keeps the old value or the new, never part of either.
Replaced LocalStorageFileOps::replace(const std::string& path, const std::string& text) {
    if (!store_.set(path, text)) {
        fail("cannot store " + path);
        return {Replaced::no, error_};
    }
    bump(path);
    return {Replaced::yes, {}};
}

bool LocalStorageFileOps::remove(const std::string& path) {
    if (!store_.get(path)) return true;
    if (!store_.remove(path)) return fail("cannot remove " + path);
    // The counter outlives the value, so a file written again does not repeat an earlier stamp.
    bump(path);
    return true;
}

}  // namespace trevlo
