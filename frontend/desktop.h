// The desktop front end: a window with SDL2, and PNG screenshots drawn by the
// same renderer without a display.
#pragma once

#include "frontend/headless_driver.h"

namespace trevlo {

// The app's id on Linux desktops: the name of its desktop entry, icon and
// metainfo, and the class of its window.
inline constexpr const char* desktop_app_id = "com.morvane.trevlosquats";

int run_desktop(const HeadlessOptions& options);
ShotWriter png_shot_writer();

}  // namespace trevlo
