// The desktop front end: a window with SDL2, and PNG screenshots drawn by the
// same renderer without a display.
#pragma once

#include "frontend/headless_driver.h"

namespace trevlo {

int run_desktop(const HeadlessOptions& options);
ShotWriter png_shot_writer();

}  // namespace trevlo
