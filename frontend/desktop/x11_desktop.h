// What the desktop front end asks of the X server directly, where SDL does
// not: the resource database (Xft.dpi) and the window's icon in every size.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace trevlo {

// The RESOURCE_MANAGER text of the display in $DISPLAY (what `xrdb -query`
// prints); none without an X display or without resources.
std::optional<std::string> x_resources();

// Gives an X11 window the app's icon in the sizes title bars, task bars and
// switchers ask for, each drawn for its size (the bold one at 48 pixels and
// below); false where the window is not on X11.
bool set_window_icons(SDL_Window* window);

}  // namespace trevlo
