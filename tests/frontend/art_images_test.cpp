// The shared art: every image the screens name, its sub-images and sizes, the
// words on the buttons, and the rasteriser that turns shapes into pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "frontend/art/art.h"

namespace trevlo {
namespace {

// Tests the shared pictures in two ways: as data, where an image is looked up by name and
// sub-image and its size, shapes and labels are compared with a table or with the screen bands,
// and as pixels, where a picture is rasterised and its RGBA bytes are counted or compared. The
// pixel tests address a raster as rows of four bytes, so pixel (x, y) starts at (y * width + x) *
// 4. The remaining tests check which sub-image a frame counter picks, the order of the font roles
// and the choice between the small and the large icon. The constant table is the only thing
// shared, so the tests can run in any order.
struct Expected {
    const char* name;
    // Valid sub-images run from 0 to this number less one; asking for this number itself must give
    // null.
    int subimages;
    int width;
    int height;
    const char* words;  // the label the button shows, or "" for none
};

// The art must hold exactly as many images as this table has rows, so an image added to the art
// needs a row here too. Sizes are in the picture's own units, which are pixels at scale 1.0.
const Expected expected[] = {
    {"spr_icon", 8, 260, 260, ""},
    {"spr_training", 1, 480, 64, "Training"},
    {"spr_record", 1, 480, 64, "Record"},
    {"spr_upsell", 1, 480, 64, "Get Leg Workout App"},
    {"spr_moreapps", 1, 136, 70, "More Apps"},
    {"spr_setting", 1, 136, 70, "Settings"},
    {"spr_fb_icon", 1, 136, 70, "Facebook"},
    {"spr_progress_bar_1", 1, 500, 60, ""},
    {"spr_progress_bar_2", 1, 500, 60, ""},
    {"spr_progress_bar_3", 1, 500, 60, ""},
    {"spr_start_today", 1, 560, 88, "Start Today"},
    {"spr_main_menu", 1, 560, 88, "Main Menu"},
    {"spr_done", 1, 560, 88, "Done"},
    {"spr_continue", 1, 560, 88, "Continue"},
    {"spr_too_hard", 1, 560, 88, "Too Hard"},
    {"spr_just_right", 1, 560, 88, "Just Right"},
    {"spr_too_easy", 1, 560, 88, "Too Easy"},
    {"spr_fb", 1, 560, 88, "Share"},
    {"spr_reset_everthing", 1, 560, 88, "Reset Everything"},
    {"spr_easy", 2, 160, 60, "Easy"},
    {"spr_normal", 2, 160, 60, "Normal"},
    {"spr_hard", 2, 160, 60, "Hard"},
    {"spr_1", 2, 60, 60, "1"},
    {"spr_2", 2, 60, 60, "2"},
    {"spr_3", 2, 60, 60, "3"},
    {"spr_4", 2, 60, 60, "4"},
    {"spr_5", 2, 60, 60, "5"},
    {"spr_6", 2, 60, 60, "6"},
    {"spr_7", 2, 60, 60, "7"},
    {"spr_8", 2, 60, 60, "8"},
};

TEST(ArtImages, EveryImageTheScreensNameHasItsSubImagesSizeAndWords) {
    for (const Expected& e : expected) {
        EXPECT_EQ(art::subimage_count(e.name), e.subimages) << e.name;
        for (int s = 0; s < e.subimages; ++s) {
            const art::Picture* p = art::picture(e.name, s);
            // Ends the test here, because the lines below dereference the pointer.
            ASSERT_NE(p, nullptr) << e.name << " " << s;
            EXPECT_EQ(p->width, e.width) << e.name;
            EXPECT_EQ(p->height, e.height) << e.name;
            EXPECT_FALSE(p->shapes.empty()) << e.name;
            const bool has_words = std::any_of(p->labels.begin(), p->labels.end(),
                                               [&](const art::Label& l) { return l.text == e.words; });
            // One label with exactly these words is enough; further labels are allowed. A row
            // without words makes no claim about labels here.
            if (*e.words != '\0') {
                EXPECT_TRUE(has_words) << e.name << " should read " << e.words;
            }
            for (const art::Label& l : p->labels) {
                EXPECT_GT(l.size, 0) << e.name;
                // This holds the label's own point strictly inside the picture; it does not
                // measure how far the text reaches.
                EXPECT_TRUE(l.x > 0 && l.x < p->width && l.y > 0 && l.y < p->height) << e.name << ": " << l.text;
            }
        }
        // One past the end: "spr_easy" has sub-images 0 and 1, so 2 must give null rather than
        // wrap.
        EXPECT_EQ(art::picture(e.name, e.subimages), nullptr) << e.name;
    }
    EXPECT_EQ(art::image_names().size(), std::size(expected));
    EXPECT_EQ(art::subimage_count("spr_unknown"), 0);
    EXPECT_EQ(art::picture("spr_unknown", 0), nullptr);
}

// The sums take each image as centred on its x position, so half its width counts on either side.
TEST(ArtImages, ImagesFitTheBandsTheyStandIn) {
    // The bottom row of the main menu: x bands below 230, 235 to 405, above 430.
    const auto half = [](const char* n) { return art::picture(n, 0)->width / 2.0; };
    // With a width of 136 the half is 68: 140 + 68 = 208, which is below 230.
    EXPECT_LT(140 + half("spr_moreapps"), 230);
    EXPECT_GT(320 - half("spr_setting"), 235);
    EXPECT_LT(320 + half("spr_setting"), 405);
    // The tightest fit of the row: 500 - 68 = 432 against 430. A width of 140 would give exactly
    // 430 and fail.
    EXPECT_GT(500 - half("spr_fb_icon"), 430);
    // The level buttons at x 90, 157, ... 556 leave gaps between them.
    EXPECT_LE(2 * half("spr_1"), 60);
    // Full-width bands 100 high; the main menu's bands about 70 high.
    EXPECT_LE(art::picture("spr_start_today", 0)->height, 100);
    EXPECT_LE(art::picture("spr_training", 0)->height, 70);
    // Half of 260 is 130, and the room between y 290 and 450 is 160.
    EXPECT_LE(art::picture("spr_icon", 0)->height / 2.0, 450 - 290);
}

// A sub-image of -1 asks for the one the frame counter selects; a number from 0 up asks for that
// sub-image whatever the counter says.
TEST(ArtImages, AnimationFramesCycleWithTheFrameCounter) {
    std::set<int> seen;
    for (std::uint64_t f = 0; f < 64; ++f) {
        const int s = art::resolve_subimage("spr_icon", -1, f);
        ASSERT_GE(s, 0);
        ASSERT_LT(s, 8);
        seen.insert(s);
        // Comparing f with f + 32 for 64 values of f checks the cycle from every starting point,
        // not just at its start.
        EXPECT_EQ(s, art::resolve_subimage("spr_icon", -1, f + 32)) << "one squat takes 32 frames";
    }
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(art::resolve_subimage("spr_easy", 1, 99), 1);
    // With two sub-images, 3 wraps to 3 % 2 = 1.
    EXPECT_EQ(art::resolve_subimage("spr_easy", 3, 0), 1) << "wraps around its count";
    EXPECT_EQ(art::resolve_subimage("spr_done", -1, 77), 0);
    // An unknown name gives -1, which is no valid sub-image index.
    EXPECT_EQ(art::resolve_subimage("spr_nothing", -1, 0), -1);
}

// Opaque pixels that differ from a colour by more than a little.
int count_pixels(const art::Raster& r, int x0, int y0, int x1, int y1, auto&& pred) {
    // Counts the pixels for which pred holds in the rectangle from (x0, y0) up to but not
    // including (x1, y1). The rectangle is not clipped, so it must lie within the raster.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // The cast comes before the multiplication so that the index is worked out in size_t;
            // pred gets a pointer to the pixel's four bytes.
            const std::uint8_t* p = &r.rgba[(static_cast<std::size_t>(y) * r.width + x) * 4];
            if (pred(p)) ++n;
        }
    return n;
}

TEST(ArtImages, TheSquatFramesShowTheFigureAtDifferentDepths) {
    std::vector<std::vector<std::uint8_t>> frames;
    // The starting values lie the wrong way round on purpose: the first row found replaces them,
    // and if no frame had a dark pixel the difference would be -1000 and the last check would
    // fail.
    int highest_head_top = 1000;
    int lowest_head_top = 0;
    for (int k = 0; k < 8; ++k) {
        const art::Raster r = art::rasterise(*art::picture("spr_icon", k), 1.0);
        frames.push_back(r.rgba);
        // The figure's top: the first row with dark figure pixels.
        for (int y = 0; y < r.height; ++y) {
            if (count_pixels(r, 0, y, r.width, y + 1,
                             [](const std::uint8_t* p) { return p[1] < 80 && p[2] < 90 && p[3] > 200; }) > 0) {
                highest_head_top = std::min(highest_head_top, y);
                lowest_head_top = std::max(lowest_head_top, y);
                // Only the first matching row counts; without the break the rows further down the
                // figure would move both extremes.
                break;
            }
        }
    }
    // Down in frames 0 to 4, up again through the same poses.
    EXPECT_EQ(std::set(frames.begin(), frames.begin() + 5).size(), 5u);
    // Pairs 1 with 7, 2 with 6 and 3 with 5, byte for byte. Frames 0 and 4 are the two ends and
    // have no partner.
    for (int k = 1; k < 4; ++k) EXPECT_EQ(frames[static_cast<std::size_t>(k)], frames[static_cast<std::size_t>(8 - k)]);
    EXPECT_GT(lowest_head_top - highest_head_top, 40) << "the head goes down and up again";
}

TEST(ArtImages, ProgressBarsAreEmptyOneThirdAndTwoThirdsFilled) {
    // Indexed by n - 1, since the bars are numbered from 1.
    const double expected_fill[] = {0.0, 1.0 / 3, 2.0 / 3};
    for (int n = 1; n <= 3; ++n) {
        const std::string name = "spr_progress_bar_" + std::to_string(n);
        const art::Raster r = art::rasterise(*art::picture(name, 0), 1.0);
        // The first bar serves as the empty track, so for n = 1 it is compared with itself and
        // must count 0.
        const art::Raster track = art::rasterise(*art::picture("spr_progress_bar_1", 0), 1.0);
        // Along the middle row, the share of pixels that differ from the empty track.
        int filled = 0;
        const int y = r.height / 2;
        for (int x = 0; x < r.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * r.width + x) * 4;
            // Only the green byte is compared. The bytes are promoted to int before the
            // subtraction, so a darker pixel gives a negative difference and not a wrapped one.
            if (std::abs(r.rgba[i + 1] - track.rgba[i + 1]) > 10) ++filled;
        }
        // The tolerance is 0.01 of 500 pixels: for one third, 162 to 171 filled pixels pass.
        EXPECT_NEAR(static_cast<double>(filled) / r.width, expected_fill[n - 1], 0.01) << name;
    }
}

TEST(ArtImages, SettingButtonsMarkTheCurrentChoice) {
    for (const char* name : {"spr_easy", "spr_normal", "spr_hard", "spr_1", "spr_5", "spr_8"}) {
        const art::Picture* current = art::picture(name, 0);
        const art::Picture* other = art::picture(name, 1);
        const art::Raster a = art::rasterise(*current, 1.0);
        const art::Raster b = art::rasterise(*other, 1.0);
        // The centre of the plate: filled with the accent when current, white when not.
        const std::size_t mid = (static_cast<std::size_t>(a.height / 2) * a.width + 6) * 4;
        // The sample is the pixel at column 6 of the middle row, and the same index is used in
        // both rasters, so the two sub-images must be equal in size. The sum of three channels
        // runs from 0 to 765.
        const int lum_a = a.rgba[mid] + a.rgba[mid + 1] + a.rgba[mid + 2];
        const int lum_b = b.rgba[mid] + b.rgba[mid + 1] + b.rgba[mid + 2];
        EXPECT_LT(lum_a + 200, lum_b) << name << ": sub-image 0 is filled, 1 is light";
        // front() needs at least one label in each sub-image.
        EXPECT_NE(current->labels.front().colour, other->labels.front().colour) << name;
    }
}

// The disc has radius 30 about (50, 50), so its area is known exactly and can be compared with the
// summed alpha.
TEST(ArtRasteriser, ADiscCoversItsAreaWithSoftEdges) {
    art::Picture p;
    p.width = 100;
    p.height = 100;
    art::Shape s;
    s.kind = art::Shape::Kind::ellipse;
    s.x0 = 20;
    s.y0 = 20;
    s.x1 = 80;
    s.y1 = 80;
    s.fill = {255, 0, 0, 255};
    p.shapes.push_back(s);
    const art::Raster r = art::rasterise(p, 1.0);
    ASSERT_EQ(r.width, 100);
    ASSERT_EQ(r.height, 100);
    double alpha = 0;
    int partial = 0;
    for (std::size_t i = 0; i < r.rgba.size(); i += 4) {
        // A pixel adds the share of it that is covered, so the sum is the disc's area in pixels.
        alpha += r.rgba[i + 3] / 255.0;
        if (r.rgba[i + 3] > 0 && r.rgba[i + 3] < 255) ++partial;
        // Fully clear pixels are left out, as their colour does not show. On the soft edge red
        // must stay 255; premultiplied bytes would fall with the alpha.
        if (r.rgba[i + 3] > 0) {
            EXPECT_EQ(r.rgba[i], 255) << "straight alpha keeps the colour";
        }
    }
    // The area is pi * 900, about 2827, so 15 allows an error of roughly half a percent.
    EXPECT_NEAR(alpha, std::numbers::pi * 30 * 30, 15);
    EXPECT_GT(partial, 100) << "anti-aliased edge";
    EXPECT_EQ(r.rgba[3], 0) << "corner stays transparent";
    // Twice the scale: twice the size, four times the area.
    const art::Raster big = art::rasterise(p, 2.0);
    EXPECT_EQ(big.width, 200);
    double big_alpha = 0;
    // Starts at 3 and steps by 4, so it reads alpha bytes only.
    for (std::size_t i = 3; i < big.rgba.size(); i += 4) big_alpha += big.rgba[i] / 255.0;
    EXPECT_NEAR(big_alpha / alpha, 4.0, 0.02);
}

TEST(ArtRasteriser, LinesOutlinesAndPolygonsPaintWhereTheySay) {
    art::Picture p;
    p.width = 60;
    p.height = 60;
    art::Shape ring;
    ring.kind = art::Shape::Kind::rounded_rect;
    ring.x0 = 0;
    ring.y0 = 0;
    ring.x1 = 60;
    ring.y1 = 60;
    // Alpha 0 means no fill, which leaves the 4 wide outline as the only thing this shape paints.
    ring.fill = {0, 0, 0, 0};
    ring.outline = 4;
    ring.outline_colour = {0, 0, 255, 255};
    p.shapes.push_back(ring);
    art::Shape tri;
    tri.kind = art::Shape::Kind::polygon;
    tri.points = {{10, 50}, {30, 10}, {50, 50}};
    tri.fill = {0, 255, 0, 255};
    p.shapes.push_back(tri);
    const art::Raster r = art::rasterise(p, 1.0);
    // Gives the four bytes of a pixel: 0 to 2 are red, green and blue, 3 is alpha.
    const auto at = [&](int x, int y) { return &r.rgba[(static_cast<std::size_t>(y) * r.width + x) * 4]; };
    EXPECT_EQ(at(1, 30)[2], 255) << "outline at the edge";
    EXPECT_EQ(at(1, 30)[3], 255);
    EXPECT_EQ(at(8, 8)[3], 0) << "inside an outline-only box stays clear";
    EXPECT_EQ(at(30, 40)[1], 255) << "inside the triangle";
    // At y = 15 the triangle's left side is at x = 27.5, so x = 12 is well outside it, and also
    // clear of the outline.
    EXPECT_EQ(at(12, 15)[3], 0) << "beside the triangle";
    // A scale of 0 must give an empty raster.
    EXPECT_TRUE(art::rasterise(p, 0).rgba.empty());
}

TEST(ArtFonts, RolesGrowFromSmallTextToTheLargeNumber) {
    EXPECT_LT(art::font_role(3).size, art::font_role(2).size);
    EXPECT_LT(art::font_role(2).size, art::font_role(0).size);
    EXPECT_LT(art::font_role(0).size, art::font_role(1).size);
    // Record rows stand 30 apart; the set prompt's number must clear "Squats Now" 180 below its top.
    EXPECT_LE(art::font_role(3).line_advance, 30);
    EXPECT_LE(art::font_role(1).line_advance, 180);
    // A line must advance by more than its text size, so that lines under each other keep some
    // space.
    for (int role = 0; role < 4; ++role) EXPECT_GT(art::font_role(role).line_advance, art::font_role(role).size);
}

// At 48 pixels the icon is a figure, not a thin stroke: its white shape is
// wide (bent knees, a reaching arm) and bold.
TEST(ArtIcon, TheSmallIconReadsAsAFigureAt48Pixels) {
    const art::Picture& icon = art::small_icon();
    // The scale below is taken from the width alone, so a 48 by 48 raster needs a square icon.
    ASSERT_EQ(icon.width, icon.height);
    const art::Raster r = art::rasterise(icon, 48.0 / icon.width);
    ASSERT_EQ(r.width, 48);
    // Starts as an empty box, with left beyond right and top beyond bottom; the first white pixel
    // sets all four sides.
    int left = 48, right = -1, top = 48, bottom = -1, white = 0;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const std::uint8_t* p = &r.rgba[(static_cast<std::size_t>(y) * 48 + static_cast<std::size_t>(x)) * 4];
            if (p[0] < 200 || p[1] < 200 || p[2] < 200 || p[3] < 200) continue;
            ++white;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    ASSERT_GT(white, 0);
    // Integer arithmetic: 96 / 5 gives at least 19 columns, and further down 2304 / 10 gives at
    // least 230 white pixels. The + 1 counts both end columns.
    EXPECT_GE(right - left + 1, 48 * 2 / 5) << "as wide as a figure in a squat";
    EXPECT_GE(bottom - top + 1, 48 / 2);
    EXPECT_GE(white, 48 * 48 / 10) << "bold strokes";
}

// The icon above 48 pixels is the same figure as the small one, on the same
// disc, only drawn finer: at one size their figures cover mostly the same
// pixels, and the large one's strokes are the thinner.
TEST(ArtIcon, TheLargeIconIsTheSmallOneDrawnInDetail) {
    const int size = 128;
    // Draws an icon at 128 pixels and returns a mask of its near-white, near-opaque pixels along
    // with the raw bytes. The mask is size by size while the scale comes from the width, so the
    // icon must be square.
    const auto figure = [&](const art::Picture& icon) {
        const art::Raster r = art::rasterise(icon, static_cast<double>(size) / icon.width);
        std::vector<bool> mask(static_cast<std::size_t>(size) * size);
        for (std::size_t i = 0; i < mask.size(); ++i) {
            const std::uint8_t* p = &r.rgba[i * 4];
            mask[i] = p[0] > 200 && p[1] > 200 && p[2] > 200 && p[3] > 200;
        }
        return std::pair{mask, r.rgba};
    };
    const auto [small, small_rgba] = figure(art::small_icon());
    const auto [large, large_rgba] = figure(art::icon_for(size));
    // Addresses are compared, so the very same picture object must come back. The change lies
    // between 48 and 49.
    EXPECT_EQ(&art::icon_for(48), &art::small_icon());
    EXPECT_EQ(&art::icon_for(49), &art::large_icon());
    std::size_t both = 0, small_only = 0, large_only = 0;
    for (std::size_t i = 0; i < small.size(); ++i) {
        both += small[i] && large[i];
        small_only += small[i] && !large[i];
        large_only += large[i] && !small[i];
    }
    EXPECT_GT(both, 0u);
    // Some overhang is allowed at the soft edges: fewer than one pixel for every four that both
    // figures share.
    EXPECT_LT(large_only, both / 4) << "the large figure lies within the small one's strokes";
    EXPECT_GT(small_only, 0u) << "the large figure's strokes are finer";
    // The same disc: the pixel a quarter in from the left edge, half-way down, is the disc's in both.
    const std::size_t at = (static_cast<std::size_t>(size) / 2 * size + size / 8) * 4;
    // At this size the sample is row 64, column 16; all four channels must agree, alpha included.
    for (int c = 0; c < 4; ++c) EXPECT_EQ(small_rgba[at + c], large_rgba[at + c]) << "channel " << c;
}

}  // namespace
}  // namespace trevlo
