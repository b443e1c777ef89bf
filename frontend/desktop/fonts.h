// Finding the app's face, DejaVu Sans, regular and bold.
#pragma once

#include <optional>
#include <string>

namespace trevlo {

struct FontFiles {
    std::string regular;
    std::string bold;
};

// In order: the folder in $TREVLO_FONT_DIR, fontconfig's answer, the Debian
// folder of the DejaVu fonts, the folder configured at build time. None when
// no readable pair is found; `tried` then says where it looked.
std::optional<FontFiles> find_fonts(std::string& tried);

}  // namespace trevlo
