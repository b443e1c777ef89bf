/*
 * Gives file semantics to a store that can only get, set and remove whole values. A save goes
 * through create_temp(), write() and rename(): the text gathers in memory and reaches the store in
 * the single set that rename() makes. Renames and removals that change a stored key then bump its
 * counter, which stat() reports in place of a modification time. Syncing, closing and making
 * directories have nothing to do and succeed.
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
    // A missing or unreadable counter leaves n at 0, so a path's first bump stores 1.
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
    // This is a count, not a time. It tells apart two contents of equal size: replacing "abc" with
    // "abd" keeps size 3 but moves the count from, say, 4 to 5.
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
    if (value->size() > most) {
        error_ = "it is larger than " + size_in_words(most);
        return ReadResult::too_large;
    }
    out = std::move(*value);
    return ReadResult::ok;
}

bool LocalStorageFileOps::ensure_dir(const std::string& /*dir*/) { return true; }

std::optional<TempFile> LocalStorageFileOps::create_temp(const std::string& dir, const std::string& prefix) {
    // Handles are not reused within one object, so names differ too: prefix "t" in "d" gives
    // "d/t1", then "d/t2".
    const int handle = next_temp_++;
    TempFile file{dir + "/" + prefix + std::to_string(handle), handle};
    temps_[handle] = Temp{file.path, {}};
    return file;
}

bool LocalStorageFileOps::write(const TempFile& file, const char* data, std::size_t size) {
    const auto it = temps_.find(file.handle);
    if (it == temps_.end()) {
        error_ = "write to a closed file " + file.path;
        return false;
    }
    it->second.data.append(data, size);
    return true;
}

bool LocalStorageFileOps::sync(const TempFile& /*file*/) { return true; }

bool LocalStorageFileOps::close(const TempFile& /*file*/) { return true; }

bool LocalStorageFileOps::rename(const std::string& from, const std::string& to) {
    for (auto it = temps_.begin(); it != temps_.end(); ++it) {
        if (it->second.path != from) continue;
        // When the store refuses the text, the temporary entry stays, so the caller can still
        // retry or remove it.
        if (!store_.set(to, it->second.data)) return fail("cannot store " + to);
        temps_.erase(it);
        bump(to);
        return true;
    }
    const auto value = store_.get(from);
    if (!value) {
        error_ = "no such key " + from;
        return false;
    }
    // A stored key is moved by copying first and removing second, so a failure between the two
    // leaves both keys rather than neither.
    if (!store_.set(to, *value)) return fail("cannot store " + to);
    bump(to);
    if (!store_.remove(from)) return fail("cannot remove " + from);
    bump(from);
    return true;
}

bool LocalStorageFileOps::sync_dir(const std::string& /*dir*/) { return true; }

bool LocalStorageFileOps::remove(const std::string& path) {
    for (auto it = temps_.begin(); it != temps_.end(); ++it) {
        if (it->second.path == path) {
            temps_.erase(it);
            return true;
        }
    }
    // Removing what is not there counts as success and leaves the counter alone.
    if (!store_.get(path)) return true;
    if (!store_.remove(path)) return fail("cannot remove " + path);
    // The counter outlives its key, so a file created again under this path carries on counting
    // instead of repeating an old stamp.
    bump(path);
    return true;
}

}  // namespace trevlo
