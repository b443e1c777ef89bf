/*
 * Looks for the regular and bold DejaVu Sans files the renderer needs, as a pair from one source.
 * The folder in the environment goes first, then fontconfig's match, then the fixed folders, and
 * the first readable pair ends the search. Each source that fails is added to `tried`, which the
 * caller can show when nothing is found.
 */
#include "frontend/desktop/fonts.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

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

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

// The file fontconfig matches to the family at the weight, asked of its
// library in this process (its cache makes that quick): no program runs
// before the window opens.
std::string fontconfig_file(const char* family, int weight) {
    if (FcInit() != FcTrue) return {};
    Pattern wanted(FcPatternCreate());
    if (!wanted) return {};
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, weight);
    // FcFontMatch needs both substitutions done on the pattern first, the configuration's rules
    // and then the defaults.
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(nullptr, wanted.get(), &result));
    FcChar8* file = nullptr;
    if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return {};
    // The string belongs to `found`, so it is copied out before the pattern is destroyed on
    // return.
    return reinterpret_cast<const char*>(file);
}

}  // namespace

std::optional<FontFiles> find_fonts(std::string& tried) {
    tried.clear();
    // A variable set to nothing counts as unset.
    if (const char* dir = std::getenv("TREVLO_FONT_DIR"); dir != nullptr && *dir != '\0') {
        if (auto f = in_folder(dir)) return f;
        tried += std::string(dir) + ", ";
    }
    FontFiles fc{fontconfig_file("DejaVu Sans", FC_WEIGHT_REGULAR), fontconfig_file("DejaVu Sans", FC_WEIGHT_BOLD)};
    // fontconfig answers with the nearest font when the family is missing, so a readable
    // LiberationSans-Regular.ttf, say, is turned down by its name.
    if (readable(fc.regular) && readable(fc.bold) && fc.regular.find("DejaVuSans") != std::string::npos &&
        fc.bold.find("DejaVuSans-Bold") != std::string::npos)
        return fc;
    tried += "fontconfig, ";
    for (const std::string& dir : {std::string("/usr/share/fonts/truetype/dejavu"), std::string(TREVLO_FONT_DIR)}) {
        if (auto f = in_folder(dir)) return f;
        tried += dir + ", ";
    }
    // Cuts the last separator: "fontconfig, /a, " becomes "fontconfig, /a".
    if (tried.size() >= 2) tried.resize(tried.size() - 2);
    return std::nullopt;
}

}  // namespace trevlo
