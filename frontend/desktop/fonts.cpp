#include "frontend/desktop/fonts.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/linux/process.h"

#ifndef TREVLO_FONT_DIR
#define TREVLO_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace trevlo {

namespace {

bool readable(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

std::optional<FontFiles> in_folder(const std::string& dir) {
    FontFiles f{dir + "/DejaVuSans.ttf", dir + "/DejaVuSans-Bold.ttf"};
    if (readable(f.regular) && readable(f.bold)) return f;
    return std::nullopt;
}

std::string fontconfig_file(const std::string& pattern) {
    auto out = program_output({"fc-match", "--format=%{file}", pattern});
    return out ? *out : std::string();
}

}  // namespace

std::optional<FontFiles> find_fonts(std::string& tried) {
    tried.clear();
    if (const char* dir = std::getenv("TREVLO_FONT_DIR"); dir != nullptr && *dir != '\0') {
        if (auto f = in_folder(dir)) return f;
        tried += std::string(dir) + ", ";
    }
    FontFiles fc{fontconfig_file("DejaVu Sans:style=Book"), fontconfig_file("DejaVu Sans:style=Bold")};
    if (readable(fc.regular) && readable(fc.bold) && fc.regular.find("DejaVuSans") != std::string::npos &&
        fc.bold.find("DejaVuSans-Bold") != std::string::npos)
        return fc;
    tried += "fontconfig, ";
    for (const std::string& dir : {std::string("/usr/share/fonts/truetype/dejavu"), std::string(TREVLO_FONT_DIR)}) {
        if (auto f = in_folder(dir)) return f;
        tried += dir + ", ";
    }
    if (tried.size() >= 2) tried.resize(tried.size() - 2);
    return std::nullopt;
}

}  // namespace trevlo
