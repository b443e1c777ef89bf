/*
 * Reads, inspects, replaces and removes files through POSIX calls, turning a failed call into a
 * result value plus a text that says why. replace_in_steps holds the order of a replacement and
 * PosixReplaceSteps the system calls behind it, while overwrite_in_place takes the other route and
 * writes into the existing file. PosixFileOps and PosixReplaceSteps each keep their own error_, so
 * a failed replace is explained by the Replaced it returns and not by PosixFileOps::last_error().
 * The texts come from errno, so they are made before a descriptor is closed, or errno is put back
 * first.
 */
#include "platform/posix/posix_file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace trevlo {

// Reads errno, so it must run before another call can change it. The result is false so that a
// caller can record the error and fail in one expression.
bool PosixFileOps::fail(const std::string& what) {
    error_ = what + ": " + std::strerror(errno);
    return false;
}

bool PosixReplaceSteps::fail(const std::string& what) {
    error_ = what + ": " + std::strerror(errno);
    return false;
}

Replaced replace_in_steps(ReplaceSteps& steps, const std::string& path, const std::string& text) {
    const std::string dir = folder_of(path);
    // The temporary file lies in the target's own folder because rename cannot move a file from
    // one file system to another.
    const auto temp = steps.create_temp(dir, temp_prefix(path));
    if (!temp) return {Replaced::no, steps.last_error()};
    bool open = true;
    // The data is synced before the rename; otherwise a crash could leave the final name on a file
    // whose contents never reached the disk.
    bool ok = steps.write(*temp, text.data(), text.size()) && steps.sync(*temp);
    if (ok) {
        // Cleared before the close is tried: a descriptor is not closed a second time even when
        // close reports an error, as its number may already belong to another file.
        open = false;
        ok = steps.close(*temp) && steps.rename(temp->path, path);
    }
    if (!ok) {
        // The reason is copied first, since the close and the remove below may fail too and
        // overwrite last_error().
        Replaced failed{Replaced::no, steps.last_error()};
        if (open) steps.close(*temp);
        steps.remove(temp->path);
        return failed;
    }
    // The new text already stands under path here, so this failure is told apart from those that
    // left the old file in place.
    if (!steps.sync_dir(dir)) return {Replaced::not_flushed, steps.last_error()};
    return {Replaced::yes, {}};
}

// Follows links, so the stamp is that of the file a link leads to. Any failure, not just a missing
// file, gives a default stamp.
FileStamp PosixFileOps::stat(const std::string& path) {
    struct ::stat st {};
    if (::stat(path.c_str(), &st) != 0) return FileStamp{};
    FileStamp s;
    s.exists = true;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::uint64_t>(st.st_size);
    // Seconds and nanoseconds become one count: 2 s and 5 ns give 2000000005. The cast comes first
    // so that the product is computed in 64 bits.
    s.mtime_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

namespace {

// Serves read_file's message once a regular file is ruled out. Links need no case, because the
// mode comes from a descriptor whose open followed them.
const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

}  // namespace

bool PosixFileOps::may_write(const std::string& path) {
    // A file that is gone meanwhile is a new file again; only a refusal of its permissions counts.
    return ::access(path.c_str(), W_OK) == 0 || errno != EACCES;
}

// lstat looks at the name itself, so a link is reported as a link even when it leads nowhere. Any
// failure of lstat counts as missing.
PathKind PosixFileOps::kind(const std::string& path) {
    struct ::stat st {};
    if (::lstat(path.c_str(), &st) != 0) return PathKind::missing;
    if (S_ISREG(st.st_mode)) return PathKind::regular;
    if (S_ISLNK(st.st_mode)) return PathKind::link;
    if (S_ISDIR(st.st_mode)) return PathKind::folder;
    if (S_ISFIFO(st.st_mode)) return PathKind::fifo;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return PathKind::device;
    return PathKind::other;
}

ReadResult PosixFileOps::read_file(const std::string& path, std::string& out, std::uint64_t most) {
    out.clear();
    // O_NONBLOCK: opening a FIFO with no writer, or a device, never waits.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Taken before fail() builds its text, since the library calls in there may change errno.
        const bool missing = errno == ENOENT;
        fail("open " + path);
        return missing ? ReadResult::missing : ReadResult::failed;
    }
    // Asks the open descriptor and not the path, so the checks hold for the very file being read
    // even if the path is given to another one meanwhile.
    struct ::stat st {};
    if (::fstat(fd, &st) != 0) {
        fail("stat " + path);
        ::close(fd);
        return ReadResult::failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error_ = "it is not a regular file (it is " + std::string(kind_of(st.st_mode)) + ")";
        ::close(fd);
        return ReadResult::not_regular;
    }
    // Empties out and asks for its memory back, so that the caller is not left with a cut-off
    // text.
    const auto too_large = [&] {
        out.clear();
        out.shrink_to_fit();
        error_ = "it is larger than " + size_in_words(most);
        return ReadResult::too_large;
    };
    if (static_cast<std::uint64_t>(st.st_size) > most) {
        ::close(fd);
        return too_large();
    }
    // The size is only a hint: the file may grow while it is read.
    out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), most)));
    char buf[65536];
    while (out.size() <= most) {
        // Reads at most one byte past the limit, enough to tell whether the file fits. With most
        // at 100 and 100 bytes held, room is 1: end of file gives ok, while one more byte makes
        // 101, ends the loop and gives too_large.
        const std::uint64_t room = most + 1 - out.size();
        const ssize_t n = ::read(fd, buf, static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buf, room)));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("read " + path);
            ::close(fd);
            out.clear();
            return ReadResult::failed;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (out.size() > most) return too_large();
    return ReadResult::ok;
}

bool PosixFileOps::ensure_dir(const std::string& dir) {
    if (dir.empty()) return true;
    struct ::stat st {};
    // stat succeeded, so errno holds no reason yet; ENOTDIR is set for fail() to report.
    if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? true : (errno = ENOTDIR, fail(dir));
    // Create each missing parent in turn.
    for (std::size_t pos = 1; pos <= dir.size(); ++pos) {
        // Stops at each slash and at the end: a/b/c makes a, a/b and a/b/c. Starting at 1 keeps
        // the leading slash of an absolute path from giving an empty name.
        if (pos != dir.size() && dir[pos] != '/') continue;
        const std::string part = dir.substr(0, pos);
        // EEXIST is accepted because the upper folders usually exist already, or another process
        // may have just made them.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return fail("mkdir " + part);
    }
    return true;
}

std::optional<TempFile> PosixReplaceSteps::create_temp(const std::string& dir, const std::string& prefix) {
    std::string pattern = (dir.empty() ? std::string(".") : dir) + "/" + prefix + "XXXXXX";
    // mkstemp writes the chosen name over the six X's, so it needs a writable buffer that ends in
    // a null byte.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemp creates the file with mode 0600.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        fail("create " + pattern);
        return std::nullopt;
    }
    return TempFile{std::string(name.data()), fd};
}

bool PosixReplaceSteps::write(const TempFile& file, const char* data, std::size_t size) {
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; a
        // signal that interrupts it only causes another try.
        const ssize_t n = ::write(file.handle, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("write " + file.path);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool PosixReplaceSteps::sync(const TempFile& file) { return ::fsync(file.handle) == 0 || fail("fsync " + file.path); }

bool PosixReplaceSteps::close(const TempFile& file) { return ::close(file.handle) == 0 || fail("close " + file.path); }

bool PosixReplaceSteps::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 || fail("rename " + from);
}

// A rename changes the folder and not the file, so the folder needs its own sync for the new name
// to outlast a crash.
bool PosixReplaceSteps::sync_dir(const std::string& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fail("open " + dir);
    const bool ok = ::fsync(fd) == 0 || fail("fsync " + dir);
    ::close(fd);
    return ok;
}

bool PosixFileOps::remove(const std::string& path) {
    // A file already gone is the state asked for, so ENOENT is a success.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    return fail("remove " + path);
}

bool PosixReplaceSteps::remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    return fail("remove " + path);
}

std::vector<std::string> PosixFileOps::temp_files(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> out;
    const std::string folder = dir.empty() ? std::string(".") : dir;
    DIR* d = ::opendir(folder.c_str());
    // A folder that cannot be opened gives an empty list and sets no error.
    if (d == nullptr) return out;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        // Matches the names create_temp makes: the prefix and exactly six characters, which the
        // loop below requires to be letters or digits.
        if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) continue;
        bool ours = true;
        for (const char c : name.substr(prefix.size()))
            ours = ours && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
        struct ::stat st {};
        // lstat: a link with such a name is not one of ours, nor is what it names.
        const std::string path = folder + "/" + std::string(name);
        if (ours && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) out.push_back(path);
    }
    ::closedir(d);
    return out;
}

// Finds the path a save should really replace. Renaming over a link would put a file in the link's
// place and leave the file it names unchanged.
std::optional<std::string> PosixFileOps::save_target(const std::string& path) {
    struct ::stat st {};
    // A plain file, or a name that does not exist yet, is its own target.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) {
        fail("it is a link that names no file");
        return std::nullopt;
    }
    if (::stat(resolved, &st) != 0) {
        fail("stat " + std::string(resolved));
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        // stat succeeded, so errno is set by hand to give fail() a fitting reason.
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        fail("it is a link to " + std::string(resolved) + ", which is not a regular file");
        return std::nullopt;
    }
    return std::string(resolved);
}

// Keeps the same file, and with it its owner, permissions and hard links, which a replacement by
// rename would not.
bool PosixFileOps::overwrite_in_place(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail("open " + path);
    struct ::stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (errno == 0) errno = EINVAL;
        ::close(fd);
        return fail(path + " is not a regular file");
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            // close may change errno, so the cause of the failed write is kept across it.
            const int e = errno;
            ::close(fd);
            errno = e;
            return fail("write " + path);
        }
        done += static_cast<std::size_t>(n);
    }
    // The old tail is cut only after the whole text is written: 10 bytes over a file of 25 leave
    // 15 old ones until this call.
    const bool ok = (::ftruncate(fd, static_cast<off_t>(text.size())) == 0 || fail("truncate " + path)) &&
                    (::fsync(fd) == 0 || fail("fsync " + path));
    ::close(fd);
    return ok;
}

}  // namespace trevlo
