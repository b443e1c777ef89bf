// The desktop front end: a window with SDL2, and PNG screenshots drawn by the
// same renderer without a display.
#pragma once

#include <string>

#include "app/settings.h"
#include "frontend/headless/headless_driver.h"
#include "platform/rest_cue.h"

namespace trevlo {

struct DesktopOptions {
    std::string data_dir;
    std::string os = "other";
    AppSettings settings{};
    // The cue at the end of a rest.
    CueChoices cues{};
};

// The app's id on Linux desktops: the name of its desktop entry, icon and
// metainfo, and the class of its window.
inline constexpr const char* desktop_app_id = "com.morvane.trevlosquats";

int run_desktop(const DesktopOptions& options);
// The headless driver's `shot`: PNGs drawn by the desktop's renderer.
ShotWriter png_shot_writer();

}  // namespace trevlo
