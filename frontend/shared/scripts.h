// The writing systems of the app's languages beyond the Latin and Cyrillic
// alphabets (which DejaVu Sans draws unshaped): each language's script, its
// direction and the face that draws it, and the script of each character of
// a line, so that a front end can shape a line run by run.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trevlo {

enum class Script { common, latin, arabic, devanagari, han };

struct LanguageScript {
    // The language as the catalogues name it ("ar", "zh_CN").
    std::string_view language;
    Script script = Script::common;
    // ISO 15924, as HarfBuzz and the page's fonts name it ("Arab").
    std::string_view script_tag;
    bool right_to_left = false;
    // The face that draws it, as fontconfig names it, and the language it
    // is asked for (fontconfig's "zh-cn" …).
    std::string_view family;
    std::string_view font_language;
    // The Debian package that holds the face.
    std::string_view package;
    // How much farther apart the lines of a text stand than in the app's
    // own face: the marks above and the tails below of Arabic reach farther.
    double line_spacing = 1;
};

// The script of a language that needs one of its own ("ar", "ar_EG", "hi",
// "ja", "zh_CN", "zh"); nullptr for one the app's own face draws.
const LanguageScript* language_script(std::string_view language);

// The script of the language in use; nullptr for English and the others.
const LanguageScript* text_script();
// Whether the language in use is written from right to left.
bool text_right_to_left();
// The line spacing of the language in use (LanguageScript::line_spacing).
double text_line_spacing();

// The script of one character: common for digits, spaces and punctuation
// that every script shares.
Script script_of(char32_t c);
// ISO 15924 tag of a script ("Latn", "Arab", "Deva", "Hani"; "Zyyy" for common).
std::string_view script_tag(Script s);

// UTF-8 to code points and back; a broken sequence reads as U+FFFD. `starts`
// gets the byte where each code point begins.
std::u32string utf32(std::string_view utf8, std::vector<std::size_t>* starts = nullptr);
std::string utf8(std::u32string_view text);

// A line cut into runs of one script: a common character (a digit, a space)
// joins the run before it, or the one after it at the line's start.
struct ScriptRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    Script script = Script::common;
    bool operator==(const ScriptRun&) const = default;
};
std::vector<ScriptRun> script_runs(std::u32string_view text);

}  // namespace trevlo
