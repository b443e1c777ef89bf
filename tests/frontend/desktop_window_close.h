#pragma once

#include <string>

namespace trevlo::test {

// Sends WM_DELETE_WINDOW to an X11 window; false when it cannot.
bool ask_window_to_close(const std::string& display, unsigned long window);

}  // namespace trevlo::test
