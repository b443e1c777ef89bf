// Contrast as WCAG 2.2 AA asks it of the art that both front ends draw:
// every word at 4.5:1 against what lies under it, every outline that bounds
// a control and the focus ring at 3:1 against what lies beside them. The
// pictures' own labels and outlines are found from the art; the texts and
// rings the screens and the front ends draw over it are a table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/art/art.h"
#include "support/contrast.h"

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
    return art::background;
}

TEST(Contrast, EveryLabelOfThePicturesReadsAgainstWhatIsUnderIt) {
    int labels = 0;
    for (const std::string& name : art::image_names()) {
        for (int sub = 0; sub < art::subimage_count(name); ++sub) {
            const art::Picture* p = art::picture(name, sub);
            ASSERT_NE(p, nullptr) << name;
            for (const art::Label& l : p->labels) {
                const art::Rgba under = colour_under(*p, l.x, l.y);
                EXPECT_GE(contrast(l.colour, under), text_ratio) << name << "#" << sub << " \"" << l.text << "\"";
                ++labels;
            }
        }
    }
    EXPECT_GT(labels, 20) << "the buttons' words were found";
}

// A control whose plate does not stand apart from the screen is bounded by its outline.
TEST(Contrast, EveryControlStandsApartFromTheScreenByItsPlateOrItsOutline) {
    for (const std::string& name : art::image_names()) {
        for (int sub = 0; sub < art::subimage_count(name); ++sub) {
            const art::Picture* p = art::picture(name, sub);
            ASSERT_NE(p, nullptr) << name;
            for (const art::Shape& s : p->shapes) {
                if (s.outline <= 0 || contrast(s.fill, art::background) >= outline_ratio) continue;
                EXPECT_GE(contrast(s.outline_colour, art::background), outline_ratio) << name << "#" << sub;
            }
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

// What the screens and the front ends draw over the art or beside it.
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

}  // namespace
}  // namespace trevlo
