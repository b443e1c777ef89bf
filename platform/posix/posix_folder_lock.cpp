/*
 * Takes an exclusive flock on a folder without waiting and keeps the descriptor open for as long
 * as the lock is needed; closing it in the destructor lets go.
 */
#include "platform/posix/posix_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace trevlo {

PosixFolderLock::~PosixFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

FolderLock::Outcome PosixFolderLock::take(const std::string& dir) {
    // A lock already held is reported again without looking at `dir`.
    if (fd_ >= 0) return Outcome::held;
    // Close-on-exec: a program the app starts (notify-send) must not keep the lock after the app ends.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error_ = "open " + dir + ": " + std::strerror(errno);
        return Outcome::failed;
    }
    int rc = 0;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // Saved first, because close may change errno.
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) return Outcome::in_use;
        error_ = "flock " + dir + ": " + std::strerror(e);
        return Outcome::failed;
    }
    fd_ = fd;
    return Outcome::held;
}

}  // namespace trevlo
