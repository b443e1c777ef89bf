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

// Runs argv[0] to its end and returns what it wrote on standard output; none
// when it could not be started or did not exit with status 0.
std::optional<std::string> program_output(const std::vector<std::string>& argv);

}  // namespace trevlo
