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
