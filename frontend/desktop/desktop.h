// The desktop front end: a window with SDL2, and PNG screenshots drawn by the
// same renderer without a display.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/settings.h"
#include "frontend/desktop/desktop_theme.h"
#include "frontend/shared/png_writers.h"
#include "platform/datetime.h"
#include "platform/linux/app_id.h"
#include "platform/rest_cue.h"

namespace trevlo {

struct DesktopOptions {
    std::string data_dir;
    std::string os = "other";
    AppSettings settings{};
    // The cue at the end of a rest.
    CueChoices cues{};
    // Where the systemd user timer for the reminders goes; none: no timer.
    std::string unit_dir;
    // Shown with the keys (F1).
    std::string version;
    // The language in use as the F1 sheet offers it ("" for the system's
    // choice), and the sheet's choice kept from the last run.
    std::string language;
    std::string kept_language;
    // The look named with --theme; else the one chosen on the keys sheet
    // (kept in window.ini), else the system's.
    std::optional<ThemeChoice> theme;
};

// The text of the sheet F1 shows: the window's keys, then the choices it
// offers (their lines, each CR LF ended), then as an About box the app's
// name and version and its licence; the languages follow it.
std::string keys_sheet(const std::string& version, const std::string& choices = {});

// `trevlo-squats remind`, run by the reminders' timer: shows every reminder
// due through notify-send, takes them out of reminders.txt and sets the timer
// to the next one (or stops it); while a window holds the data folder, it
// leaves them to the window. The exit status is 0.
int run_remind(const std::string& data_dir, const std::string& unit_dir, std::ostream& err);

// The app's id on Linux desktops: the name of its desktop entry, icon and
// metainfo, and the class of its window.
inline constexpr const char* desktop_app_id = linux_app_id;

// The window until the user quits; at the quit the process saves and then
// ends at once (it does not return then), leaving the system to take the
// window, the sound and the connections away.
int run_desktop(const DesktopOptions& options);
// The headless driver's `shot`: PNGs drawn by the desktop's renderer.
ShotWriter png_shot_writer();

// `progress FILE`: the progress picture with its calendar ending on `today`,
// drawn by the same renderer at twice its size, as PNG.
inline constexpr int progress_png_scale = 2;
ProgressPng progress_png_writer(const CivilDate& today);

}  // namespace trevlo
