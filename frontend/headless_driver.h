// The headless driver: runs the app without a window, sound or network from
// a script of commands, and prints what it drew, stored and asked of the
// platform.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/draw_list.h"
#include "app/settings.h"
#include "platform/rest_cue.h"

namespace trevlo {

struct HeadlessOptions {
    std::string data_dir;
    // "YYYY-MM-DD HH:MM:SS", or empty for the real local time.
    std::string now;
    std::string os = "other";
    AppSettings settings{};
    // The window's cue at the end of a rest (the driver records it instead).
    CueChoices cues{};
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

// $XDG_DATA_HOME/trevlo-squats, else ~/.local/share/trevlo-squats.
std::string default_data_dir();

class FolderLock;

// Takes the data folder for this run; false, having said so in one line on
// err, when another copy of the app is using it. A lock that cannot be taken
// at all is reported and the run goes on, so the user is never kept out.
bool hold_data_folder(FolderLock& lock, const std::string& dir, std::ostream& err);

}  // namespace trevlo
