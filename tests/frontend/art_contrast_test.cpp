// Contrast as WCAG 2.2 AA asks it of the art that both front ends draw:
// every word at 4.5:1 against what lies under it, every outline that bounds
// a control and the focus ring at 3:1 against what lies beside them; in the
// high-contrast look every word at 7:1. The pictures' own labels and
// outlines are found from the art, in every look; the texts and rings the
// screens and the front ends draw over it are a table of each look's
// colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/art/art.h"
#include "frontend/art/progress_art.h"
#include "support/contrast.h"
#include "support/logged_days.h"

namespace trevlo {
namespace {

using test::contrast;

TEST(Contrast, MatchesWcagsOwnFigures) {
    EXPECT_NEAR(contrast({0, 0, 0, 255}, {255, 255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(contrast({118, 118, 118, 255}, {255, 255, 255, 255}), 4.54, 0.01);
    EXPECT_DOUBLE_EQ(contrast(art::teal, art::teal), 1.0);
}

constexpr double text_ratio = 4.5;
constexpr double outline_ratio = 3.0;
constexpr double stark_text_ratio = 7.0;

double text_ratio_of(art::Theme theme) { return theme == art::Theme::high_contrast ? stark_text_ratio : text_ratio; }

// Draws the pictures in a look while it lives, and in the light one after.
class InTheme {
public:
    explicit InTheme(art::Theme theme) { art::set_theme(theme); }
    ~InTheme() { art::set_theme(art::Theme::light); }
    InTheme(const InTheme&) = delete;
    InTheme& operator=(const InTheme&) = delete;
};

bool opaque_under(const art::Shape& s, double x, double y) {
    if (s.fill.a != 255) return false;
    switch (s.kind) {
        case art::Shape::Kind::rounded_rect: return x > s.x0 && x < s.x1 && y > s.y0 && y < s.y1;
        case art::Shape::Kind::ellipse: {
            const double rx = (s.x1 - s.x0) / 2;
            const double ry = (s.y1 - s.y0) / 2;
            const double dx = (x - (s.x0 + s.x1) / 2) / rx;
            const double dy = (y - (s.y0 + s.y1) / 2) / ry;
            return dx * dx + dy * dy < 1;
        }
        default: return false;
    }
}

// The colour under a point of a picture: the topmost opaque shape's fill, else the screen's background.
art::Rgba colour_under(const art::Picture& p, double x, double y) {
    for (auto it = p.shapes.rbegin(); it != p.shapes.rend(); ++it)
        if (opaque_under(*it, x, y)) return it->fill;
    return art::palette().background;
}

// The screens' pictures and the progress picture of a few days, in the look drawn now.
std::vector<std::pair<std::string, art::Picture>> every_picture() {
    std::vector<std::pair<std::string, art::Picture>> out;
    for (const std::string& name : art::image_names())
        for (int sub = 0; sub < art::subimage_count(name); ++sub)
            if (const art::Picture* p = art::picture(name, sub)) out.emplace_back(name + "#" + std::to_string(sub), *p);
    out.emplace_back(
        "the progress picture",
        art::progress_picture(progress_of(
            test::savedata_of({{"3/3/2026", 19}, {"4/3/2026", 60}, {"5/3/2026", 35}}, 0, 212), CivilDate{2026, 3, 5})));
    return out;
}

TEST(Contrast, EveryLabelOfThePicturesReadsAgainstWhatIsUnderItInEveryLook) {
    for (const art::Theme theme : art::every_theme) {
        const InTheme in(theme);
        int labels = 0;
        for (const auto& [name, p] : every_picture()) {
            for (const art::Label& l : p.labels) {
                const art::Rgba under = colour_under(p, l.x, l.y);
                EXPECT_GE(contrast(l.colour, under), text_ratio_of(theme))
                    << art::theme_name(theme) << " " << name << " \"" << l.text << "\"";
                ++labels;
            }
        }
        EXPECT_GT(labels, 40) << "the buttons' and the progress picture's words were found";
    }
}

// A control whose plate does not stand apart from the screen is bounded by
// its outline; so is a day of the progress picture's calendar and map.
TEST(Contrast, EveryControlStandsApartFromTheScreenByItsPlateOrItsOutlineInEveryLook) {
    for (const art::Theme theme : art::every_theme) {
        const InTheme in(theme);
        const art::Rgba ground = art::palette().background;
        int outlined = 0;
        for (const auto& [name, p] : every_picture()) {
            for (const art::Shape& s : p.shapes) {
                if (s.outline <= 0 || contrast(s.fill, ground) >= outline_ratio) continue;
                EXPECT_GE(contrast(s.outline_colour, ground), outline_ratio) << art::theme_name(theme) << " " << name;
                ++outlined;
            }
        }
        EXPECT_GT(outlined, 20) << "the white buttons and the days not trained were found";
    }
}

// The looks are each their own: no two alike, and each picture of the dark
// and high-contrast looks differs from the light one.
TEST(Contrast, EveryLookDrawsEveryPictureInItsOwnColours) {
    std::vector<std::vector<std::pair<std::string, art::Picture>>> drawn;
    for (const art::Theme theme : art::every_theme) {
        const InTheme in(theme);
        drawn.push_back(every_picture());
    }
    for (std::size_t t = 1; t < drawn.size(); ++t) {
        ASSERT_EQ(drawn[t].size(), drawn[0].size());
        for (std::size_t i = 0; i < drawn[0].size(); ++i) {
            const art::Picture& light = drawn[0][i].second;
            const art::Picture& other = drawn[t][i].second;
            EXPECT_EQ(light.width, other.width) << drawn[0][i].first;
            EXPECT_NE(light.shapes, other.shapes) << art::theme_name(art::every_theme[t]) << " " << drawn[0][i].first;
        }
    }
}

struct Pair {
    const char* what;
    art::Rgba front;
    art::Rgba back;
    double least;
};

const art::Rgba white{255, 255, 255, 255};

// What the screens and the front ends draw over the art or beside it, in the light look.
const Pair drawn_pairs[] = {
    {"a screen's black text", art::ink_black, art::background, text_ratio},
    {"the percent on the bar's track", art::ink_white, art::bar_track, text_ratio},
    {"the percent on the bar's fill", art::ink_white, art::bar_fill, text_ratio},
    {"the number dialog's prompt and field", art::ink_black, white, text_ratio},
    {"the number dialog's keys", art::grey_text, white, text_ratio},
    {"the number dialog's Cancel", art::teal_dark, white, text_ratio},
    {"the number dialog's OK", white, art::teal, text_ratio},
    {"a number key's outline on the dialog", art::grey_line, white, outline_ratio},
    {"the field's outline on the dialog", art::teal, white, outline_ratio},
    {"the focus ring on the screen", art::focus_ring, art::background, outline_ratio},
    {"the focus ring on a teal button", art::focus_ring, art::teal, outline_ratio},
    {"the focus ring on a white button", art::focus_ring, white, outline_ratio},
    {"the focus ring on Too Hard", art::focus_ring, art::warm, outline_ratio},
    {"the focus ring on Too Easy", art::focus_ring, art::cool, outline_ratio},
    {"the ring's white line on a teal button", white, art::teal, outline_ratio},
};

TEST(Contrast, WhatTheScreensAndFrontEndsDrawReads) {
    for (const Pair& p : drawn_pairs)
        EXPECT_GE(contrast(p.front, p.back), p.least) << p.what << ": " << contrast(p.front, p.back);
}

// The same in every look, from its palette: the words at the look's text
// ratio, the outlines at 3:1. The focus ring is two lines, the ring and the
// line inside it, far apart from each other: on the screen the ring itself
// stands out, over a button at least one of the two does.
TEST(Contrast, WhatTheScreensAndFrontEndsDrawReadsInEveryLook) {
    for (const art::Theme theme : art::every_theme) {
        const art::Palette& c = art::palette(theme);
        const double text = text_ratio_of(theme);
        const Pair pairs[] = {
            {"a screen's black text", c.ink_black, c.background, text},
            {"the percent on the bar's track", c.ink_white, c.bar_track, text},
            {"the percent on the bar's fill", c.ink_white, c.bar_fill, text},
            {"the number dialog's prompt and field", c.ink_black, c.field_fill, text},
            {"the number dialog's prompt on its panel", c.ink_black, c.plate, text},
            {"the number dialog's keys", c.grey_text, c.plate, text},
            {"the number dialog's Cancel", c.teal_dark, c.plate, text},
            {"the number dialog's and the message's OK", c.on_accent, c.teal, text},
            {"the progress overlay's hint and the adverts' word", c.grey_text, c.background, text},
            {"the banner advert's word", c.grey_text, c.banner, text},
            {"a number key's outline on the dialog", c.grey_line, c.plate, outline_ratio},
            {"the field's outline on the dialog", c.teal, c.field_fill, outline_ratio},
            {"the banner's outline", c.grey_line, c.background, outline_ratio},
            {"the focus ring on the screen", c.focus_ring, c.background, outline_ratio},
            {"the ring against its own line", c.focus_ring, c.focus_line, 3 * outline_ratio},
            {"a day to come on the programme's map", c.grey_line, c.background, outline_ratio},
            {"the days done on the programme's map", c.map_done, c.background, outline_ratio},
            {"the day to train next on the programme's map", c.map_next, c.background, outline_ratio},
        };
        for (const Pair& p : pairs)
            EXPECT_GE(contrast(p.front, p.back), p.least)
                << art::theme_name(theme) << ", " << p.what << ": " << contrast(p.front, p.back);
        // A dialog's panel stands apart from the screen shaded under it (the
        // desktop's shade: the scrim at 120 of 255) by its plate or its edge.
        const auto shaded = [&](std::uint8_t v, std::uint8_t scrim) {
            return static_cast<std::uint8_t>(std::lround((v * (255 - 120) + scrim * 120) / 255.0));
        };
        const art::Rgba under_dialog{shaded(c.background.r, c.scrim.r), shaded(c.background.g, c.scrim.g),
                                     shaded(c.background.b, c.scrim.b), 255};
        EXPECT_GE(std::max(contrast(c.plate, under_dialog), contrast(c.panel_edge, under_dialog)), outline_ratio)
            << art::theme_name(theme) << ", a dialog's panel over the shaded screen";
        for (int shade = 1; shade <= 4; ++shade)
            EXPECT_GE(contrast(c.calendar[shade], c.background), outline_ratio)
                << art::theme_name(theme) << ", the calendar's shade " << shade;
        const std::pair<const char*, art::Rgba> buttons[] = {
            {"a teal button", c.teal}, {"a white button", c.plate}, {"Too Hard", c.warm},
            {"Too Easy", c.cool},      {"Share", c.share_blue},     {"the disc of the figure", c.teal_mist},
        };
        for (const auto& [what, fill] : buttons)
            EXPECT_GE(std::max(contrast(c.focus_ring, fill), contrast(c.focus_line, fill)), outline_ratio)
                << art::theme_name(theme) << ", the focus ring on " << what;
    }
}

}  // namespace
}  // namespace trevlo
