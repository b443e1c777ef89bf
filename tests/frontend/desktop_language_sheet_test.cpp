// The F1 sheet's languages: what it offers, how its keys and touches move
// and choose, and the choice kept in the window's memory file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "frontend/desktop/language_sheet.h"
#include "frontend/desktop/languages.h"
#include "platform/words.h"

namespace trevlo {
namespace {

std::string catalogue_folder() { return std::filesystem::path(TREVLO_BINARY).parent_path().string() + "/locale"; }

// Every language the build makes a catalogue for (but the test language xx)
// is offered, once, named in itself: its name is the same in every language.
TEST(DesktopLanguageSheet, OffersEveryLanguageOfTheCataloguesNamedInItself) {
    std::set<std::string> built;
    for (const auto& entry : std::filesystem::directory_iterator(catalogue_folder()))
        if (entry.path().filename() != "xx") built.insert(entry.path().filename().string());
    const std::set<std::string> offered_codes(catalogue_languages().begin(), catalogue_languages().end());
    EXPECT_EQ(offered_codes, built);

    const std::vector<OfferedLanguage> english = offered_languages();
    ASSERT_EQ(english.size(), built.size() + 2) << "the system's choice and English besides";
    EXPECT_EQ(english[0].code, "");
    EXPECT_EQ(english[1].code, "en");
    std::set<std::string> names;
    for (const OfferedLanguage& l : english) names.insert(l.name);
    EXPECT_EQ(names.size(), english.size()) << "no two named alike";

    bind_catalogues(catalogue_folder());
    ASSERT_EQ(choose_languages({"de"}), "de");
    const std::vector<OfferedLanguage> german = offered_languages();
    choose_languages({});
    ASSERT_EQ(german.size(), english.size());
    EXPECT_NE(german[0].name, english[0].name) << "the system's choice is named in the language in use";
    for (std::size_t i = 1; i < german.size(); ++i) EXPECT_EQ(german[i].name, english[i].name) << english[i].code;
    for (std::size_t i = 0; i < english.size(); ++i)
        EXPECT_EQ(offered_index(english[i].code), static_cast<int>(i)) << english[i].code;
    EXPECT_EQ(offered_index("zz"), 0);
}

// Tab and the arrows go round the languages and OK, starting at the one in
// use; Enter chooses the one the focus is on, or closes on OK.
TEST(DesktopLanguageSheet, TheFocusGoesRoundTheLanguagesAndOk) {
    struct Case {
        int current;
        std::vector<int> steps;
        int focus;
        SheetAction pressed;
    };
    const std::vector<Case> cases = {
        {0, {}, -1, {}},
        {3, {1}, 3, {SheetAction::Kind::choose, 3}},
        {3, {-1}, 14, {SheetAction::Kind::close}},
        {0, {1, 1, 1}, 2, {SheetAction::Kind::choose, 2}},
        {13, {1, 1, 1}, 0, {SheetAction::Kind::choose, 0}},
        {0, {1, -1}, 14, {SheetAction::Kind::close}},
        {0, {-1, -1}, 13, {SheetAction::Kind::choose, 13}},
    };
    for (const Case& c : cases) {
        LanguageSheet sheet;
        sheet.open(14, c.current);
        for (const int step : c.steps) sheet.move_focus(step);
        EXPECT_EQ(sheet.focus(), c.focus) << c.current << " after " << c.steps.size();
        EXPECT_EQ(sheet.press(), c.pressed) << c.current << " after " << c.steps.size();
    }
}

// A touch on a language chooses it, on OK closes; elsewhere it does nothing.
// The boxes stay apart and inside the panel, above OK.
TEST(DesktopLanguageSheet, TouchesChooseALanguageOrClose) {
    // Every language offered: one more in the catalogues must still find room.
    const int count = static_cast<int>(offered_languages().size());
    LanguageSheet sheet;
    sheet.open(count, 0);
    for (int i = 0; i < count; ++i) {
        const Box b = sheet_layout::choice_box(i);
        EXPECT_EQ(sheet.touch((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2), (SheetAction{SheetAction::Kind::choose, i}));
        EXPECT_GE(b.x0, sheet_layout::panel.x0);
        EXPECT_LE(b.x1, sheet_layout::panel.x1);
        EXPECT_GT(b.y0, sheet_layout::heading_top + sheet_layout::heading_size);
        EXPECT_LT(b.y1, sheet_layout::ok.y0);
        for (int j = 0; j < i; ++j) {
            const Box o = sheet_layout::choice_box(j);
            EXPECT_TRUE(b.x0 >= o.x1 || o.x0 >= b.x1 || b.y0 >= o.y1 || o.y0 >= b.y1) << i << " and " << j;
        }
    }
    const Box ok = sheet_layout::ok;
    EXPECT_EQ(sheet.touch((ok.x0 + ok.x1) / 2, (ok.y0 + ok.y1) / 2), (SheetAction{SheetAction::Kind::close}));
    EXPECT_EQ(sheet.touch(320, 40), SheetAction{});
    EXPECT_EQ(sheet.touch(5, 5), SheetAction{});
}

// The kept choice: written for a language offered, none for the system's;
// read back only where it is whole and offered.
TEST(DesktopLanguageSheet, KeepsTheChoiceInTheWindowsMemory) {
    EXPECT_EQ(kept_language_text("de"), "[language]\nchosen=de\n");
    EXPECT_EQ(kept_language_text("en"), "[language]\nchosen=en\n");
    EXPECT_EQ(kept_language_text(""), "");
    EXPECT_EQ(kept_language_text("zz"), "");
    struct Case {
        std::string text;
        std::optional<std::string> kept;
    };
    const std::vector<Case> cases = {
        {"[window]\nx=1\ny=2\nwidth=400\nheight=600\n" + kept_language_text("pt_BR"), "pt_BR"},
        {kept_language_text("en"), "en"},
        {"[window]\nx=1\ny=2\nwidth=400\nheight=600\n", std::nullopt},
        {"[language]\nchosen=zz\n", std::nullopt},
        {"[language]\nchosen=../de\n", std::nullopt},
        {"[language]\nchosen=de:fr\n", std::nullopt},
        {"[language]\nchosen=\n", std::nullopt},
        {"[other]\nchosen=de\n", std::nullopt},
        {"[language\nchosen=de\n", std::nullopt},
        {std::string("[language]\nchosen=d\0e\n", 22), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(read_kept_language(c.text), c.kept) << c.text;
}

// The kept choice speaks where its catalogue is; --lang wins over it; one
// without a catalogue gives way to the user's own.
TEST(DesktopLanguageSheet, TheKeptChoiceGivesWayToLangAndToAMissingCatalogue) {
    bind_catalogues(catalogue_folder());
    const std::string kept = choose_desktop_language("", "de");
    const std::string given = choose_desktop_language("fr", "de");
    const std::string english = choose_desktop_language("", "en");
    const std::string missing = choose_desktop_language("", "zz");
    const std::string system = choose_desktop_language("", "");
    choose_languages({});
    EXPECT_EQ(kept, "de");
    EXPECT_EQ(given, "fr");
    EXPECT_EQ(english, "");
    EXPECT_EQ(missing, system) << "the user's own, as without a kept choice";
}

}  // namespace
}  // namespace trevlo
