/*
 * Runs the language choice on the F1 sheet and keeps it as ini text. One numbering ties the parts
 * together: 0 is the system's choice, the named languages follow from 1 in table order, and the
 * number after the last choice stands for closing. Keys and touches give back a SheetAction and
 * change no language themselves. Codes going into or coming from the ini text are checked against
 * the same table.
 */
#include "frontend/desktop/language_sheet.h"

#include <algorithm>
#include <cstring>

#include <ini.h>
#include "platform/words.h"

namespace trevlo {

namespace {

struct Named {
    std::string_view code;
    std::string_view name;
};

// Each language as its speakers name it.
constexpr Named own_names[] = {
    {"en", "English"},    {"de", "Deutsch"},          {"es", "Español"},
    {"fr", "Français"},   {"id", "Bahasa Indonesia"}, {"it", "Italiano"},
    {"nl", "Nederlands"}, {"pl", "Polski"},           {"pt_BR", "Português (Brasil)"},
    {"ru", "Русский"},    {"sv", "Svenska"},          {"tr", "Türkçe"},
    {"uk", "Українська"}, {"ar", "العربية"},          {"hi", "हिन्दी"},
    {"ja", "日本語"},     {"zh_CN", "中文（简体）"},
};

constexpr int columns = 2;

}  // namespace

const std::vector<std::string_view>& catalogue_languages() {
    static const std::vector<std::string_view> codes = [] {
        std::vector<std::string_view> out;
        for (const Named& n : own_names)
            if (n.code != "en") out.push_back(n.code);
        // Built once, on the first call; the views point at string literals, so they stay valid.
        return out;
    }();
    return codes;
}

std::vector<OfferedLanguage> offered_languages() {
    // TRANSLATORS: the F1 sheet's choice that follows the system's languages.
    std::vector<OfferedLanguage> out{{"", tr("System language")}};
    for (const Named& n : own_names) out.push_back({std::string(n.code), std::string(n.name)});
    return out;
}

// An unknown code gives 0 just as the empty one does, which the functions for the kept text use as
// their test. "de" is entry 1 of the table and gives 2.
int offered_index(std::string_view code) {
    if (code.empty()) return 0;
    for (std::size_t i = 0; i < std::size(own_names); ++i)
        if (own_names[i].code == code) return static_cast<int>(i) + 1;
    return 0;
}

namespace sheet_layout {

// Fills row by row: index 3 is column 1 of row 1, so its box runs from (330, 416) to (590, 460).
Box choice_box(int index) {
    const double x = 50 + (index % columns) * 280.0;
    const double y = 366 + (index / columns) * 50.0;
    return Box{x, y, x + 260, y + 44};
}

}  // namespace sheet_layout

void LanguageSheet::open(int count, int current) {
    up_ = true;
    count_ = std::max(count, 0);
    // The inner max keeps the upper bound from falling below 0 when there are no choices, as clamp
    // needs.
    current_ = std::clamp(current, 0, std::max(count_ - 1, 0));
    focus_ = -1;
}

// With nothing focused (-1), a step forward lands on the current choice and a step back on the
// close button.
void LanguageSheet::move_focus(int step) {
    const int stops = count_ + 1;
    if (focus_ < 0) {
        focus_ = step > 0 ? current_ : count_;
        return;
    }
    // The remainder of a negative number is negative in C++, so stops is added before the second
    // one: with 18 choices, -1 from 0 gives 18, the close button.
    focus_ = ((focus_ + step) % stops + stops) % stops;
}

SheetAction LanguageSheet::press() const {
    if (focus_ < 0) return {};
    if (focus_ >= count_) return {SheetAction::Kind::close};
    return {SheetAction::Kind::choose, focus_};
}

SheetAction LanguageSheet::touch(double x, double y) const {
    if (sheet_layout::ok.contains(x, y)) return {SheetAction::Kind::close};
    for (int i = 0; i < count_; ++i)
        if (sheet_layout::choice_box(i).contains(x, y)) return {SheetAction::Kind::choose, i};
    return {};
}

SheetView sheet_view(const LanguageSheet& sheet, const std::string& text) {
    SheetView v;
    v.text = text;
    // TRANSLATORS: the heading over the F1 sheet's languages.
    v.heading = tr("Language");
    // Names and codes are pushed in pairs, so one index serves both lists; current and focus count
    // in the same order.
    for (const OfferedLanguage& l : offered_languages()) {
        v.choices.push_back(l.name);
        v.choice_languages.push_back(l.code);
    }
    v.current = sheet.current();
    v.focus = sheet.focus();
    return v;
}

std::string kept_language_text(const std::string& code) {
    // The system's choice is kept as no text at all, which reads back as none.
    if (offered_index(code) == 0) return "";
    return "[language]\nchosen=" + code + "\n";
}

namespace {

int take_language(void* user, const char* section, const char* name, const char* value) {
    if (std::strcmp(section, "language") == 0 && std::strcmp(name, "chosen") == 0)
        *static_cast<std::optional<std::string>*>(user) = std::string(value);
    return 1;
}

}  // namespace

std::optional<std::string> read_kept_language(const std::string& text) {
    std::optional<std::string> kept;
    if (ini_parse_string(text.c_str(), take_language, &kept) != 0) return std::nullopt;
    // A code that is empty or no longer in the table is dropped here, so a returned code always
    // has a place among the offered languages.
    if (!kept || offered_index(*kept) == 0) return std::nullopt;
    return kept;
}

}  // namespace trevlo
