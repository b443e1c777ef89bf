/*
 * Reads the X resource text over a connection of its own, and gives an SDL window its icon through
 * the window's existing X connection. The icon sizes are drawn one by one and packed into a single
 * list, which replaces the window property in one request.
 */
#include "frontend/desktop/x11_desktop.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

#include "frontend/art/art.h"

namespace trevlo {

std::optional<std::string> x_resources() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return std::nullopt;
    std::optional<std::string> text;
    // The string belongs to the display connection, so it is copied before the connection closes.
    if (const char* r = XResourceManagerString(display); r != nullptr) text = r;
    XCloseDisplay(display);
    return text;
}

bool set_window_icons(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version before filling the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    // _NET_WM_ICON: width, height and ARGB pixels of each size in turn, each
    // a CARDINAL held in a long, as Xlib passes 32-bit properties.
    std::vector<unsigned long> icons;
    for (const int size : {16, 24, 32, 48, 64, 128}) {
        const art::Picture& picture = art::icon_for(size);
        // The longer side sets the scale: a 64 by 32 picture at size 16 is scaled by 0.25.
        const art::Raster r = art::rasterise(picture,
                                             static_cast<double>(size) / std::max(picture.width, picture.height));
        if (r.width <= 0 || r.height <= 0) continue;
        icons.push_back(static_cast<unsigned long>(r.width));
        icons.push_back(static_cast<unsigned long>(r.height));
        // RGBA bytes 11 22 33 44 (hex) become 0x44112233.
        for (std::size_t i = 0; i + 3 < r.rgba.size(); i += 4)
            icons.push_back((static_cast<unsigned long>(r.rgba[i + 3]) << 24) |
                            (static_cast<unsigned long>(r.rgba[i]) << 16) |
                            (static_cast<unsigned long>(r.rgba[i + 1]) << 8) | r.rgba[i + 2]);
    }
    Display* display = info.info.x11.display;
    const Atom net_wm_icon = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, info.info.x11.window, net_wm_icon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(icons.data()), static_cast<int>(icons.size()));
    XFlush(display);
    return true;
}

}  // namespace trevlo
