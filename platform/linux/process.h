// Starting helper programs of the desktop (notify-send, systemctl) with an
// argument vector, never through a shell.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace trevlo {

// Starts argv[0], found on PATH, without waiting for it; none when it could
// not be started.
std::optional<pid_t> start_program(const std::vector<std::string>& argv);

// The exit status of a started program once it has ended (and reaps it);
// none while it runs.
std::optional<int> ended_status(pid_t pid);

// A program started without waiting for it, its standard output caught (a
// little, as notify-send --print-id writes) and read once it has ended.
class StartedProgram {
public:
    // None when it could not be started.
    static std::optional<StartedProgram> start(const std::vector<std::string>& argv);
    StartedProgram(StartedProgram&& other) noexcept;
    StartedProgram& operator=(StartedProgram&& other) noexcept;
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    // Leaves a program still running to end by itself (it is reaped by a
    // later ended() of none, or stays a zombie until the app ends).
    ~StartedProgram();

    // Its standard output once it has ended with status 0; an empty
    // optional while it runs. `failed` is set when it ended otherwise.
    std::optional<std::string> ended(bool& failed);

private:
    StartedProgram(pid_t pid, int fd) : pid_(pid), fd_(fd) {}
    void drain();
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string output_;
};

// How a program run to its end went.
struct ProgramRun {
    enum class Outcome { ok, not_found, failed };
    // ok: exit status 0; not_found: argv[0] is not on PATH (or cannot be
    // started); failed: any other status, or killed.
    Outcome outcome = Outcome::failed;
    int status = 0;
    std::string output;
    // What it wrote on standard error, kept from the caller's own.
    std::string error;

    // Why it failed, in a few words: "not installed", or the exit status and
    // the first line it wrote on standard error.
    std::string why() const;
};

// Runs argv[0], found on PATH, to its end, with its standard output and
// error caught (neither reaches the app's own).
ProgramRun run_program(const std::vector<std::string>& argv);

// Runs argv[0] to its end and returns what it wrote on standard output; none
// when it could not be started or did not exit with status 0. What it writes
// on standard error is dropped.
std::optional<std::string> program_output(const std::vector<std::string>& argv);

}  // namespace trevlo
