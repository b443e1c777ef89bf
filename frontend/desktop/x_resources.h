// The X server's resource database as text (what `xrdb -query` prints), for
// the desktop's settings that SDL does not read, such as Xft.dpi.
#pragma once

#include <optional>
#include <string>

namespace trevlo {

// The RESOURCE_MANAGER text of the display in $DISPLAY; none without an X
// display or without resources.
std::optional<std::string> x_resources();

}  // namespace trevlo
