// The file operations the INI store is built on. The store checks each one,
// so a test can make any step fail by wrapping the real implementation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace trevlo {

// What identifies one version of a file in storage: when any of these change,
// the file has been replaced or edited.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t mtime_ns = 0;
    bool operator==(const FileStamp&) const = default;
};

// How a read of a whole file went. Only a regular file is read (a link is
// followed); one larger than the limit is refused, however its size looked.
enum class ReadResult { ok, missing, not_regular, too_large, failed };

// What a path names itself, a link not followed.
enum class PathKind { missing, regular, link, folder, fifo, device, other };

struct TempFile {
    std::string path;
    int handle = -1;
};

class FileOps {
public:
    virtual ~FileOps() = default;
    virtual FileStamp stat(const std::string& path) = 0;
    virtual PathKind kind(const std::string& path) = 0;
    // The whole contents of the regular file `path`, at most `most` bytes:
    // opened without waiting (a FIFO or a device never holds the app up) and
    // read to its end or one byte past `most`, whatever its size said. On
    // anything but ok, `out` is empty and last_error() says why in words.
    virtual ReadResult read_file(const std::string& path, std::string& out, std::uint64_t most) = 0;
    // Creates the folder (readable by its owner only) when missing.
    virtual bool ensure_dir(const std::string& dir) = 0;
    // A new, empty file in dir, readable by its owner only.
    virtual std::optional<TempFile> create_temp(const std::string& dir, const std::string& prefix) = 0;
    virtual bool write(const TempFile& file, const char* data, std::size_t size) = 0;
    virtual bool sync(const TempFile& file) = 0;
    virtual bool close(const TempFile& file) = 0;
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual bool sync_dir(const std::string& dir) = 0;
    virtual bool remove(const std::string& path) = 0;
    // The regular files (not links, not folders) directly in dir that are
    // named prefix and six letters or digits, as create_temp names them.
    virtual std::vector<std::string> temp_files(const std::string& dir, const std::string& prefix) = 0;
    // Where a save of path goes: path itself when it is not a link, else the
    // regular file the link finally names; nothing (with last_error set) when
    // it names none, as a dangling link, a loop of links or a folder.
    virtual std::optional<std::string> save_target(const std::string& path) = 0;
    // Writes `text` over the regular file `path`'s own bytes from its start,
    // cuts it there and syncs it: no new room on the disk is needed when the
    // text is no longer than the file. Not atomic (a kill halfway leaves half
    // of each); only for a disk too full for a whole copy beside the file.
    virtual bool overwrite_in_place(const std::string& path, const std::string& text) {
        (void)path;
        (void)text;
        return false;
    }
    // Why the last failing call failed.
    virtual std::string last_error() const = 0;
};

// A size in words: "64 MiB", "16 MiB", "512 bytes".
std::string size_in_words(std::uint64_t bytes);

// The folder a path names its file in: "." for a bare name.
std::string folder_of(const std::string& path);
// What the temporary files of a replace of `path` are named before their six
// letters or digits: ".NAME.".
std::string temp_prefix(const std::string& path);

struct Replaced {
    enum Outcome { no, not_flushed, yes } outcome = no;
    // Why, when not yes: the failing step's error, read before any clean-up.
    std::string error;
};
// Replaces the file `path` with `text` at once: a temporary file beside it,
// written, synced, closed and renamed over it, then the folder synced. On a
// failure before the rename the temporary file is removed and `path` is as it
// was; not_flushed when only the folder's sync failed.
Replaced replace_whole_file(FileOps& files, const std::string& path, const std::string& text);

// What a path named from outside (by the user, a script or the environment)
// may be when the app writes a file there.
enum class LinkRule {
    // Only a new file or a regular one: a link is refused, not replaced.
    refuse,
    // A link is written through: the regular file it finally names is
    // replaced, as savedata.ini's is; a link to nothing is refused.
    write_through,
};
// "a link", "a folder", "a FIFO", "a device", "not a regular file".
const char* path_kind_in_words(PathKind kind);
// Why the app may not write a file at `path`, if it may not, in words that
// name it: "PATH is a device; only a regular file is replaced".
std::optional<std::string> refusal_of_path(FileOps& files, const std::string& path, LinkRule links);
// Writes `bytes` to the file named `path` whole and at once, as
// replace_whole_file does beside the file written; nothing is written (and
// the refusal is the error) where refusal_of_path refuses. A link, a device,
// a FIFO or a folder at `path` is thus never replaced by a file.
Replaced write_named_file(FileOps& files, const std::string& path, const std::string& bytes,
                          LinkRule links = LinkRule::refuse);

}  // namespace trevlo
