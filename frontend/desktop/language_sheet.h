// The languages the F1 sheet offers, the sheet itself (its text over a grid
// of the languages, each named in itself, and OK), and the choice kept with
// the window's size and place for the next run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/desktop/overlay.h"
#include "frontend/shared/frame_view.h"

namespace trevlo {

// A language the sheet offers: the name its catalogue has ("" for the
// system's own choice, "en" for the sources' English) and its name in itself.
struct OfferedLanguage {
    std::string code;
    std::string name;
};

// The system's choice first, then English and every language of the app's
// catalogues; the system's is named in the language in use.
std::vector<OfferedLanguage> offered_languages();
// The codes of the languages of the app's catalogues, as po/LINGUAS lists them.
const std::vector<std::string_view>& catalogue_languages();
// The place of a code among offered_languages(); 0 (the system's) for one it does not offer.
int offered_index(std::string_view code);

namespace sheet_layout {
inline constexpr Box panel{30, 24, 610, 936};
inline constexpr double text_top = 52;
inline constexpr double text_width = 520;
inline constexpr double text_size = 22;
inline constexpr double line_advance = text_size * 1.3;
// The text's lines, wrapped at text_width: at most this many fit above the heading.
inline constexpr std::size_t fitting_lines = 9;
inline constexpr double heading_top = 326;
inline constexpr double heading_size = 24;
inline constexpr double choice_size = 22;
inline constexpr Box ok{220, 836, 420, 906};
// The least room left each side of a button's label.
inline constexpr double label_margin = 10;
// The box of the offered language at `index`: two columns, in reading order.
Box choice_box(int index);
}  // namespace sheet_layout

// What a key or a touch on the sheet does.
struct SheetAction {
    enum class Kind { nothing, choose, close };
    Kind kind = Kind::nothing;
    // choose: the offered language's index.
    int index = -1;
    bool operator==(const SheetAction&) const = default;
};

// The sheet while it is up: the language in use among `count` offered ones
// and the keyboard's focus (a language, `count` for OK, -1 for none).
class LanguageSheet {
public:
    void open(int count, int current);
    void close() { up_ = false; }
    bool up() const { return up_; }
    int current() const { return current_; }
    void set_current(int index) { current_ = index; }
    int focus() const { return focus_; }
    // Tab and the arrows: the next or previous stop, round from OK to the first language.
    void move_focus(int step);
    // Enter or Space: what the stop the focus is on does.
    SheetAction press() const;
    // A touch-down at a canvas position: a language chosen, OK, or nothing
    // (the sheet takes every touch).
    SheetAction touch(double x, double y) const;

private:
    bool up_ = false;
    int count_ = 0;
    int current_ = 0;
    int focus_ = -1;
};

// What the renderer draws for the sheet, its words in the language in use.
SheetView sheet_view(const LanguageSheet& sheet, const std::string& text);

// The kept choice's lines in the window's memory file ("" for the system's
// choice, which keeps none), and the choice those lines hold: none when the
// text holds none, or one that is not offered.
std::string kept_language_text(const std::string& code);
std::optional<std::string> read_kept_language(const std::string& text);

}  // namespace trevlo
