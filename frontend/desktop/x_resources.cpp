/*
 * Copies the server's resource text into an owned string before closing the short-lived connection
 * that the text belongs to.
 */
#include "frontend/desktop/x_resources.h"

#include <X11/Xlib.h>

namespace trevlo {

std::optional<std::string> x_resources() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return std::nullopt;
    std::optional<std::string> text;
    if (const char* r = XResourceManagerString(display); r != nullptr) text = r;
    XCloseDisplay(display);
    return text;
}

}  // namespace trevlo
