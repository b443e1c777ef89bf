// Finding the app's face, DejaVu Sans, regular and bold, and the faces of
// the scripts it does not draw.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "frontend/shared/scripts.h"

namespace trevlo {

struct FontFiles {
    std::string regular;
    std::string bold;
};

// In order: the folder in $TREVLO_FONT_DIR, fontconfig's answer, the Debian
// folder of the DejaVu fonts, the folder configured at build time. None when
// no readable pair is found; `tried` then says where it looked.
std::optional<FontFiles> find_fonts(std::string& tried);

// The face of a script (Noto Sans Arabic, Devanagari, CJK) as fontconfig
// finds it for the language, regular and bold: each a file and the face's
// index in it (a .ttc holds several). None when fontconfig has no face of
// that family.
struct ScriptFaces {
    std::string regular;
    int regular_index = 0;
    std::string bold;
    int bold_index = 0;
};
std::optional<ScriptFaces> find_script_faces(const LanguageScript& script);

// Whether the language in use can be drawn: English and the languages of
// the app's own face always; another when its script's face is found. When
// it is not, says on `err` (once in a process) which Debian package holds
// it, and speaks English.
bool keep_language_drawable(std::ostream& err);

}  // namespace trevlo
