// Asking a window to close as a window manager does when its close button is
// pressed: the WM_DELETE_WINDOW message of the window's protocols.
#include "desktop_window_close.h"

#ifdef TREVLO_TEST_X11
#include <X11/Xlib.h>
#endif

namespace trevlo::test {

bool ask_window_to_close([[maybe_unused]] const std::string& display, [[maybe_unused]] unsigned long window) {
#ifdef TREVLO_TEST_X11
    ::Display* d = XOpenDisplay(display.c_str());
    if (d == nullptr) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(d, window, False, NoEventMask, &e) != 0;
    XCloseDisplay(d);
    return sent;
#else
    return false;
#endif
}

}  // namespace trevlo::test
