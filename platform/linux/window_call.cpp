#include "platform/linux/window_call.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/data_folder.h"

namespace trevlo {

namespace {

// Both sides send and compare these without the closing NUL, hence `sizeof - 1`: 6 bytes here and
// 3 for the reply.
constexpr char request[] = "raise\n";
constexpr char reply[] = "ok\n";
// How long a caller waits for the window's answer, and the window for a caller's words.
constexpr int answer_ms = 1000;
constexpr int words_ms = 100;

// Resolves links and relative parts so that two spellings of one folder lead to the same socket; a
// path that cannot be resolved is used as given.
std::string canonical(const std::string& dir) {
    char real[PATH_MAX];
    return realpath(dir.c_str(), real) != nullptr ? std::string(real) : dir;
}

bool address_of(const std::string& path, sockaddr_un& a) {
    std::memset(&a, 0, sizeof a);
    a.sun_family = AF_UNIX;
    // An empty path, meaning no runtime folder, ends here. A path must also leave room for the
    // NUL: with Linux's 108 bytes, at most 107 characters fit.
    if (path.empty() || path.size() >= sizeof a.sun_path) return false;
    std::memcpy(a.sun_path, path.c_str(), path.size());
    return true;
}

// Reads up to `size` bytes within `ms`.
std::string read_some(int fd, std::size_t size, int ms) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return {};
    std::string got(size, '\0');
    const ssize_t n = read(fd, got.data(), size);
    return n > 0 ? got.substr(0, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

std::string window_call_path(const std::string& data_dir) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime != '/') return {};
    return std::string(runtime) + "/trevlo-squats/window-" + data_folder_tag(canonical(data_dir)) + ".sock";
}

WindowCallListener::~WindowCallListener() { stop(); }

void WindowCallListener::stop() {
    if (fd_ < 0) return;
    close(fd_);
    fd_ = -1;
    unlink(path_.c_str());
}

namespace {

// Whether the socket's folder is the user's own and no one else's.
bool own_folder(const std::string& path) {
    const std::string folder = path.substr(0, path.rfind('/'));
    struct stat st {};
    return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

// Whether the other end of a connection runs as this user.
bool same_user(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer && peer.uid == getuid();
}

}  // namespace

bool WindowCallListener::listen(const std::string& data_dir) {
    const std::string path = window_call_path(data_dir);
    sockaddr_un a{};
    if (!address_of(path, a)) return false;
    // The folder is the user's own and no one else's.
    const std::string folder = path.substr(0, path.rfind('/'));
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (!own_folder(path)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // This process holds the data folder: a socket left there is of a window that is gone.
    unlink(path.c_str());
    if (bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 4) != 0) {
        close(fd);
        return false;
    }
    fd_ = fd;
    path_ = path;
    return true;
}

bool WindowCallListener::take_calls() {
    if (fd_ < 0) return false;
    bool raise = false;
    for (;;) {
        const int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) break;
        if (same_user(c) && read_some(c, sizeof request - 1, words_ms) == request) {
            raise = true;
            [[maybe_unused]] const ssize_t sent = send(c, reply, sizeof reply - 1, MSG_NOSIGNAL);
        }
        close(c);
    }
    return raise;
}

bool call_running_window(const std::string& data_dir) {
    const std::string path = window_call_path(data_dir);
    sockaddr_un a{};
    // Only a window of this user's, in this user's own folder, is called: no one else's answer ends this launch.
    if (!address_of(path, a) || !own_folder(path)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool answered = false;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 && same_user(fd) &&
        send(fd, request, sizeof request - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof request - 1))
        answered = read_some(fd, sizeof reply - 1, answer_ms) == reply;
    close(fd);
    return answered;
}

}  // namespace trevlo
