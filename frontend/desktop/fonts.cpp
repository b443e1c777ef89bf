/*
 * Looks for font files that can be read, always as a regular and bold pair, since half a pair
 * counts as none. The app's own face is sought in folders and through fontconfig, while the faces
 * of other scripts come from fontconfig alone. As fontconfig answers with a substitute when it
 * lacks a family, each answer is checked before use. When a script's face is missing, the language
 * in use is switched, so the check belongs before texts are drawn.
 */
#include "frontend/desktop/fonts.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/words.h"

#ifndef TREVLO_FONT_DIR
#define TREVLO_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace trevlo {

namespace {

bool readable(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

// Both files must be there under these exact names; a folder with only the regular face is passed
// over.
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
    // Repeated calls are fine: once fontconfig has loaded its configuration, FcInit just reports
    // success.
    if (FcInit() != FcTrue) return {};
    Pattern wanted(FcPatternCreate());
    if (!wanted) return {};
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, weight);
    // Both substitutions have to come before FcFontMatch: the first applies the user's
    // configuration rules, the second fills in what the pattern leaves open.
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(nullptr, wanted.get(), &result));
    FcChar8* file = nullptr;
    if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return {};
    // The text belongs to the found pattern, so it is copied into the returned string before that
    // pattern is destroyed.
    return reinterpret_cast<const char*>(file);
}

struct FaceFile {
    std::string file;
    int index = 0;
};

// The file and index of the face fontconfig matches to the family at the
// weight for the language; none when what it matches is another family
// (fontconfig always answers with some face).
std::optional<FaceFile> family_face(std::string_view family, std::string_view language, int weight) {
    if (FcInit() != FcTrue) return std::nullopt;
    Pattern wanted(FcPatternCreate());
    if (!wanted) return std::nullopt;
    // A string_view need not end in a null character, which fontconfig's C strings require, hence
    // the copies.
    const std::string name(family);
    const std::string lang(language);
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddString(wanted.get(), FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, weight);
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(nullptr, wanted.get(), &result));
    if (!found) return std::nullopt;
    bool same_family = false;
    FcChar8* f = nullptr;
    // A face can carry several family names, for example in different languages, so each is
    // compared until the index runs out.
    for (int i = 0; FcPatternGetString(found.get(), FC_FAMILY, i, &f) == FcResultMatch && f != nullptr; ++i)
        if (name == reinterpret_cast<const char*>(f)) same_family = true;
    FcChar8* file = nullptr;
    int index = 0;
    if (!same_family || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr)
        return std::nullopt;
    // The index stays 0 when the pattern gives none, which is the first face in the file.
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);
    FaceFile face{reinterpret_cast<const char*>(file), index};
    if (!readable(face.file)) return std::nullopt;
    return face;
}

}  // namespace

std::optional<ScriptFaces> find_script_faces(const LanguageScript& script) {
    // The two weights may come back as the same file with different indexes, so each index must
    // stay with its own file.
    const auto regular = family_face(script.family, script.font_language, FC_WEIGHT_REGULAR);
    const auto bold = family_face(script.family, script.font_language, FC_WEIGHT_BOLD);
    if (!regular || !bold) return std::nullopt;
    return ScriptFaces{regular->file, regular->index, bold->file, bold->index};
}

bool keep_language_drawable(std::ostream& err) {
    const LanguageScript* script = text_script();
    if (script == nullptr) return true;
    // The keys are views, so the text of script->language has to last as long as the process.
    static std::map<std::string_view, bool> found;
    // A new language is entered as false and then looked up; a later call finds the entry and
    // skips both the search and the message. The answer therefore holds for the whole run, even if
    // the font is installed meanwhile.
    const auto [at, first] = found.try_emplace(script->language, false);
    if (first) {
        at->second = find_script_faces(*script).has_value();
        if (!at->second)
            err << "trevlo-squats: the texts of \"" << chosen_language() << "\" need the font " << script->family
                << ", which is not installed: install the Debian package " << script->package << " (apt install "
                << script->package << "); shown in English until then\n";
    }
    if (at->second) return true;
    // Done after the message, which still needs the name of the language being given up. It is
    // repeated on later calls too, whenever a language known to lack its font is chosen again.
    choose_languages({});
    return false;
}

std::optional<FontFiles> find_fonts(std::string& tried) {
    tried.clear();
    // A variable that is set but empty counts as unset, so it is neither searched nor listed in
    // `tried`.
    if (const char* dir = std::getenv("TREVLO_FONT_DIR"); dir != nullptr && *dir != '\0') {
        if (auto f = in_folder(dir)) return f;
        tried += std::string(dir) + ", ";
    }
    FontFiles fc{fontconfig_file("DejaVu Sans", FC_WEIGHT_REGULAR), fontconfig_file("DejaVu Sans", FC_WEIGHT_BOLD)};
    // The paths must name DejaVu files, as fontconfig may have put another family in their place.
    if (readable(fc.regular) && readable(fc.bold) && fc.regular.find("DejaVuSans") != std::string::npos &&
        fc.bold.find("DejaVuSans-Bold") != std::string::npos)
        return fc;
    tried += "fontconfig, ";
    // The build's folder is often Debian's own: looked in, and named, once.
    std::vector<std::string> folders{"/usr/share/fonts/truetype/dejavu"};
    if (folders.front() != TREVLO_FONT_DIR) folders.emplace_back(TREVLO_FONT_DIR);
    for (const std::string& dir : folders) {
        if (auto f = in_folder(dir)) return f;
        tried += dir + ", ";
    }
    // Each place was added with ", " after it, so the last two characters go: "fontconfig, /a, "
    // becomes "fontconfig, /a".
    if (tried.size() >= 2) tried.resize(tried.size() - 2);
    return std::nullopt;
}

}  // namespace trevlo
