#include "platform/file_ops.h"

#include <utility>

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

std::string earlier_temp_prefix(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string prefix(1, '.');
    prefix.append(path, slash == std::string::npos ? 0 : slash + 1);
    prefix.push_back('.');
    return prefix;
}

std::string temp_prefix(const std::string& path) { return earlier_temp_prefix(path) + "trevlo-"; }

std::vector<std::string> own_folder_temp_prefixes(const std::string& path) {
    return {temp_prefix(path), earlier_temp_prefix(path)};
}

const char* path_kind_in_words(PathKind kind) {
    switch (kind) {
        case PathKind::link: return "a link";
        case PathKind::folder: return "a folder";
        case PathKind::fifo: return "a FIFO";
        case PathKind::device: return "a device";
        default: return "not a regular file";
    }
}

std::optional<std::string> refusal_of_path(FileOps& files, const std::string& path, LinkRule links) {
    if (path.empty()) return std::string("an empty path names no file");
    const PathKind kind = files.kind(path);
    const auto protected_file = [&](const std::string& file) -> std::optional<std::string> {
        if (files.may_write(file)) return std::nullopt;
        return path + " is write-protected; it is not replaced";
    };
    if (kind == PathKind::missing) return std::nullopt;
    if (kind == PathKind::regular) return protected_file(path);
    if (kind == PathKind::link && links == LinkRule::write_through) {
        if (const auto target = files.save_target(path)) return protected_file(*target);
        return path + ": " + files.last_error();
    }
    return path + " is " + path_kind_in_words(kind) + "; only a regular file is replaced";
}

Replaced write_named_file(FileOps& files, const std::string& path, const std::string& bytes, LinkRule links) {
    if (auto why = refusal_of_path(files, path, links)) return {Replaced::no, std::move(*why)};
    std::string target = path;
    if (links == LinkRule::write_through) {
        const auto through = files.save_target(path);
        if (!through) return {Replaced::no, path + ": " + files.last_error()};
        target = *through;
    }
    return files.replace(target, bytes);
}

}  // namespace trevlo
