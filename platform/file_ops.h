// The file operations the INI store is built on. The store checks each one,
// so a test can make any of them fail by wrapping the real implementation.
// Replacing a whole file at once is one service: each platform does it its
// own way (on POSIX a temporary file renamed over the old one, whose steps
// a test can fail one by one; in the browser one write to its storage).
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

struct Replaced {
    enum Outcome { no, not_flushed, yes } outcome = no;
    // Why, when not yes: the failing step's error, read before any clean-up.
    std::string error;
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
    // Replaces the file `path` (not a link: what save_target gives) with
    // `text` at once, readable by its owner only: whoever reads it sees the
    // old text or the new, whole, even after a crash. On `no`, `path` is as it
    // was and nothing of the attempt is left; not_flushed when the new text
    // is in place but may not yet be on the disk.
    virtual Replaced replace(const std::string& path, const std::string& text) = 0;
    virtual bool remove(const std::string& path) = 0;
    // The temporary files of replaces of files in dir that were killed: the
    // regular files (not links, not folders) directly in dir named prefix
    // and six letters or digits (see temp_prefix).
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
    // Whether this process may write the existing file `path` itself, as its
    // permissions say: a replace renames a new file over it, which they do
    // not stop, so a file named from outside is asked first.
    virtual bool may_write(const std::string& path) {
        (void)path;
        return true;
    }
    // Why the last failing call failed.
    virtual std::string last_error() const = 0;
};

// A size in words: "64 MiB", "16 MiB", "512 bytes".
std::string size_in_words(std::uint64_t bytes);

// The folder a path names its file in: "." for a bare name.
std::string folder_of(const std::string& path);
// What the temporary files of a replace of `path` are named before their six
// letters or digits: ".NAME.trevlo-", which no file of the user's beside it
// is likely to be named, so that removing what a killed replace left never
// takes one of theirs.
std::string temp_prefix(const std::string& path);
// What earlier builds named them: ".NAME.". Only the app's own folders (the
// data folder, its timer units) are cleared of these.
std::string earlier_temp_prefix(const std::string& path);
// Both, for clearing the app's own folders of what killed replaces of `path` left.
std::vector<std::string> own_folder_temp_prefixes(const std::string& path);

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
// name it: "PATH is a device; only a regular file is replaced". A file its
// permissions keep from this process's writes is not replaced either.
std::optional<std::string> refusal_of_path(FileOps& files, const std::string& path, LinkRule links);
// Writes `bytes` to the file named `path` whole and at once, with
// FileOps::replace of the file written; nothing is written (and
// the refusal is the error) where refusal_of_path refuses. A link, a device,
// a FIFO or a folder at `path` is thus never replaced by a file.
Replaced write_named_file(FileOps& files, const std::string& path, const std::string& bytes,
                          LinkRule links = LinkRule::refuse);

}  // namespace trevlo
