/*
 * Opens no window: run_desktop prints a hint and returns 1, and png_shot_writer returns a
 * default-constructed writer.
 */
#include "frontend/desktop.h"

#include <iostream>

namespace trevlo {

int run_desktop(const HeadlessOptions& /*options*/) {
    std::cerr << "trevlo-squats: needs a display; run it headless with: trevlo-squats --headless --script FILE\n";
    return 1;
}

ShotWriter png_shot_writer() { return {}; }

}  // namespace trevlo
