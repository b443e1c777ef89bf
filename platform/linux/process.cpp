/*
 * Starts helper programs from an argument vector through posix_spawnp and collects how they ended.
 * The ways of running share spawn(), which wires the child's descriptors, and decode(), which
 * turns a wait status into one number. StartedProgram holds a non-blocking pipe and is polled
 * through ended() until the program has gone. run_program() blocks instead: it reads both output
 * pipes to their end and then reaps the child, and program_output() narrows that result to the
 * text of a successful run.
 */
#include "platform/linux/process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

extern char** environ;

namespace trevlo {

namespace {

// The pointers borrow the strings of argv, so argv must outlive the result and stay unchanged. The
// closing null is how posix_spawnp finds the end of the list.
std::vector<char*> c_args(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    out.reserve(argv.size() + 1);
    for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

// Starts argv[0]; its standard output goes to stdout_fd and its standard
// error to stderr_fd (the app's own when negative), or to /dev/null when
// stdout_fd is negative. `error` takes posix_spawnp's error number.
std::optional<pid_t> spawn(const std::vector<std::string>& argv, int stdout_fd, int stderr_fd = -1,
                           int* error = nullptr) {
    // An empty vector leaves *error untouched, so run_program() reports it as failed and not as
    // not_found.
    if (argv.empty()) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (stdout_fd >= 0) {
        // The child carries these actions out in the order they are added, so the copy is made
        // before the original is closed. The callers' pipes are close-on-exec, but the copy dup2
        // makes is not, and so descriptor 1 survives the exec.
        posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
        posix_spawn_file_actions_addclose(&actions, stdout_fd);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    if (stderr_fd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, stderr_fd, 2);
        posix_spawn_file_actions_addclose(&actions, stderr_fd);
    }
    pid_t pid = 0;
    auto args = c_args(argv);
    // The error number is the return value, not errno, and pid means something only when that
    // value is 0.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != nullptr) *error = rc;
    if (rc != 0) return std::nullopt;
    return pid;
}

// A killed program reads as 128 plus its signal, as shells tell it: exit status 3 gives 3, signal
// 9 gives 137.
int decode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

std::optional<pid_t> start_program(const std::vector<std::string>& argv) { return spawn(argv, -1); }

std::optional<int> ended_status(pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return decode(status);
    // No such child, for instance because it was reaped elsewhere: its status is lost, and 127
    // makes it a failure instead of a program that seems to run for ever.
    if (r < 0 && errno == ECHILD) return 127;
    return std::nullopt;
}

std::optional<StartedProgram> StartedProgram::start(const std::vector<std::string>& argv) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return std::nullopt;
    const auto pid = spawn(argv, fds[1]);
    close(fds[1]);
    if (!pid) {
        close(fds[0]);
        return std::nullopt;
    }
    return StartedProgram(*pid, fds[0]);
}

// The source is left with -1 for both numbers, so its destructor closes nothing and its ended()
// reports a failure.
StartedProgram::StartedProgram(StartedProgram&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), fd_(std::exchange(other.fd_, -1)), output_(std::move(other.output_)) {}

StartedProgram& StartedProgram::operator=(StartedProgram&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        pid_ = std::exchange(other.pid_, -1);
        fd_ = std::exchange(other.fd_, -1);
        output_ = std::move(other.output_);
    }
    return *this;
}

StartedProgram::~StartedProgram() {
    if (fd_ >= 0) close(fd_);
}

// Reads until the pipe is empty or closed; the non-blocking read end makes an empty pipe return at
// once. Text past the limit is still read, to make room in the pipe, but dropped. The size is
// tested before a chunk is added, so output_ can reach 4095 + 512 = 4607 bytes.
void StartedProgram::drain() {
    char buf[512];
    for (;;) {
        const ssize_t n = read(fd_, buf, sizeof buf);
        if (n > 0) {
            // A little is all such a program writes: the rest is not kept.
            if (output_.size() < 4096) output_.append(buf, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return;
        }
    }
}

std::optional<std::string> StartedProgram::ended(bool& failed) {
    failed = false;
    if (pid_ < 0) {
        failed = true;
        return std::nullopt;
    }
    drain();
    const auto status = ended_status(pid_);
    if (!status) return std::nullopt;
    // Read again, because the program may have written between the first drain and its exit.
    drain();
    // The child is reaped and its number may be reused, so it is not waited for again. The result
    // can thus be taken once; a later call sets `failed`.
    pid_ = -1;
    if (*status != 0) {
        failed = true;
        return std::nullopt;
    }
    return output_;
}

ProgramRun run_program(const std::vector<std::string>& argv) {
    ProgramRun run;
    int out_fds[2];
    int err_fds[2];
    if (pipe2(out_fds, O_CLOEXEC) != 0) return run;
    if (pipe2(err_fds, O_CLOEXEC) != 0) {
        close(out_fds[0]);
        close(out_fds[1]);
        return run;
    }
    int spawn_error = 0;
    const auto pid = spawn(argv, out_fds[1], err_fds[1], &spawn_error);
    // The app's copies of the write ends must go, or the pipes would never report their end and
    // the loop below would not finish.
    close(out_fds[1]);
    close(err_fds[1]);
    if (pid) {
        // Both pipes read together, so that a program filling one is never stuck on it.
        pollfd fds[2] = {{out_fds[0], POLLIN, 0}, {err_fds[0], POLLIN, 0}};
        std::string* into[2] = {&run.output, &run.error};
        int open_pipes = 2;
        char buf[4096];
        while (open_pipes > 0) {
            if (poll(fds, 2, -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            for (int i = 0; i < 2; ++i) {
                // Any event leads to a read, not just POLLIN: a pipe closed with nothing left in
                // it may report POLLHUP alone, and the read then returns 0.
                if (fds[i].fd < 0 || fds[i].revents == 0) continue;
                const ssize_t n = read(fds[i].fd, buf, sizeof buf);
                if (n > 0) {
                    into[i]->append(buf, static_cast<std::size_t>(n));
                } else if (n == 0 || errno != EINTR) {
                    // poll() passes over a negative descriptor; the real one stays in out_fds or
                    // err_fds and is closed after the loop.
                    fds[i].fd = -1;
                    --open_pipes;
                }
            }
        }
    }
    close(out_fds[0]);
    close(err_fds[0]);
    if (!pid) {
        run.outcome = spawn_error == ENOENT ? ProgramRun::Outcome::not_found : ProgramRun::Outcome::failed;
        run.status = 127;
        return run;
    }
    // Waited for only after the reading: a child stuck on a full pipe would never exit.
    int status = 0;
    while (waitpid(*pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = decode(status);
    run.outcome = run.status == 0 ? ProgramRun::Outcome::ok : ProgramRun::Outcome::failed;
    return run;
}

std::string ProgramRun::why() const {
    if (outcome == Outcome::not_found) return "not installed";
    std::string words = "exit status " + std::to_string(status);
    // Without a line break find() gives npos and the whole text is taken. Status 1 with "No
    // bus\r\nmore" gives "exit status 1: No bus".
    std::string line = error.substr(0, error.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) words += ": " + line;
    return words;
}

std::optional<std::string> program_output(const std::vector<std::string>& argv) {
    ProgramRun run = run_program(argv);
    if (run.outcome != ProgramRun::Outcome::ok) return std::nullopt;
    return std::move(run.output);
}

}  // namespace trevlo
