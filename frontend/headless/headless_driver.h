// The headless driver: runs the app without a window, sound or network from
// a script of commands, and prints what it drew, stored and asked of the
// platform.
#pragma once

#include <iosfwd>
#include <string>

#include "app/settings.h"
#include "frontend/shared/png_writers.h"

namespace trevlo {

struct HeadlessOptions {
    std::string data_dir;
    // "YYYY-MM-DD HH:MM:SS", or empty for the real local time.
    std::string now;
    std::string os = "other";
    AppSettings settings{};
};

// Runs the script; returns the process's exit status.
int run_headless(const HeadlessOptions& options, std::istream& script, std::ostream& out, std::ostream& err,
                 const ShotWriter& shot = {});

}  // namespace trevlo
