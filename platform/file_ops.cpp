/*
 * Provides path and size helpers and a whole-file replace that runs entirely through the FileOps
 * it is given.
 */
#include "platform/file_ops.h"

namespace trevlo {

// A larger unit is used only when it divides the size exactly: 2048 is "2 KiB", but 1536 stays
// "1536 bytes".
std::string size_in_words(std::uint64_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // A file directly under the root keeps "/" as its folder, where cutting at the slash would
    // leave an empty string.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string temp_prefix(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string prefix(1, '.');
    prefix.append(path, slash == std::string::npos ? 0 : slash + 1);
    prefix.push_back('.');
    return prefix;
}

Replaced replace_whole_file(FileOps& files, const std::string& path, const std::string& text) {
    const std::string dir = folder_of(path);
    const auto temp = files.create_temp(dir, temp_prefix(path));
    if (!temp) return {Replaced::no, files.last_error()};
    bool open = true;
    bool ok = files.write(*temp, text.data(), text.size()) && files.sync(*temp);
    if (ok) {
        // The handle counts as given up once close is tried, even if that fails, so the clean-up
        // below does not close it twice.
        open = false;
        ok = files.close(*temp) && files.rename(temp->path, path);
    }
    if (!ok) {
        Replaced failed{Replaced::no, files.last_error()};
        if (open) files.close(*temp);
        files.remove(temp->path);
        return failed;
    }
    if (!files.sync_dir(dir)) return {Replaced::not_flushed, files.last_error()};
    return {Replaced::yes, {}};
}

}  // namespace trevlo
