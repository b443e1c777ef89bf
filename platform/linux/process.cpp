/*
 * Starts programs with posix_spawnp and collects their exit statuses. start_program() discards the
 * output and returns a pid for the caller to poll with ended_status(), while program_output()
 * reads a pipe to its end and then waits for the child itself. Both start through spawn().
 */
#include "platform/linux/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace trevlo {

namespace {

// The pointers lead into argv's strings, so argv must outlive the result; the final null ends the
// list for posix_spawnp.
std::vector<char*> c_args(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    out.reserve(argv.size() + 1);
    for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

std::optional<pid_t> spawn(const std::vector<std::string>& argv, int stdout_fd) {
    if (argv.empty()) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (stdout_fd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
        posix_spawn_file_actions_addclose(&actions, stdout_fd);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    auto args = c_args(argv);
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return std::nullopt;
    return pid;
}

// A death by signal reads as 128 plus its number, so signal 9 gives 137.
int decode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

std::optional<pid_t> start_program(const std::vector<std::string>& argv) { return spawn(argv, -1); }

std::optional<int> ended_status(pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return decode(status);
    // There is no such child to wait for, as when it was reaped before; returning a status lets a
    // polling caller stop.
    if (r < 0 && errno == ECHILD) return 127;
    return std::nullopt;
}

std::optional<std::string> program_output(const std::vector<std::string>& argv) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    const auto pid = spawn(argv, fds[1]);
    // While the parent held this write end open, read() would never report the end of the output.
    close(fds[1]);
    std::string out;
    if (pid) {
        char buf[4096];
        for (;;) {
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n > 0) {
                out.append(buf, static_cast<std::size_t>(n));
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                break;
            }
        }
    }
    close(fds[0]);
    if (!pid) return std::nullopt;
    int status = 0;
    // Waits only after the pipe is drained, since a child blocked on a full pipe would never exit.
    while (waitpid(*pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (decode(status) != 0) return std::nullopt;
    return out;
}

}  // namespace trevlo
