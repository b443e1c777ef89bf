// The headless driver: runs the app without a window, sound or network from
// a script of commands, and prints what it drew, stored and asked of the
// platform.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/draw_list.h"
#include "app/settings.h"

namespace trevlo {

struct HeadlessOptions {
    std::string data_dir;
    // "YYYY-MM-DD HH:MM:SS", or empty for the real local time.
    std::string now;
    std::string os = "other";
    AppSettings settings{};
};

// What the platform shows over the app, for screenshots.
struct Overlays {
    std::vector<std::pair<std::string, std::int64_t>> dialogs;  // prompt, default
    std::vector<std::string> messages;
    bool banner = false;
    bool interstitial = false;
};

// Writes a frame as a PNG; false with a reason when it cannot.
using ShotWriter =
    std::function<bool(const DrawList& frame, const Overlays& overlays, const std::string& path, std::string& error)>;

// Runs the script; returns the process's exit status.
int run_headless(const HeadlessOptions& options, std::istream& script, std::ostream& out, std::ostream& err,
                 const ShotWriter& shot = {});

}  // namespace trevlo
