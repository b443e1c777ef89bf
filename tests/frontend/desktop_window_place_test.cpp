// The window's first size at the display's scale, and its place kept from
// one run to the next and given back only where it still fits.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "frontend/desktop/window_place.h"

namespace trevlo {
namespace {

// Checks the arithmetic and parsing behind the window's size and place with fixed tables, needing
// no display. The scale comes from a GDK value or a dpi, with parsers for the X resources and
// GNOME's factor that give none for unusable text. That scale and the usable height give the first
// size, and a place read back from text is accepted only if one display holds it whole.
TEST(WindowPlace, TheScaleIsTheDesktopsOrTheDisplaysDpiOver96) {
    // A gdk text that is not empty decides alone: a whole number above zero is the scale, anything
    // else gives 1 even at 192 dpi. Otherwise it is dpi / 96 held between 1 and 4, so 144 gives
    // 1.5, 48 gives 1 and 2000 gives 4.
    const struct {
        const char* gdk;
        std::optional<double> dpi;
        double scale;
    } cases[] = {
        {nullptr, std::nullopt, 1},
        {nullptr, 96, 1},
        {nullptr, 192, 2},
        {nullptr, 144, 1.5},
        {nullptr, 48, 1},
        {nullptr, 2000, 4},
        {"2", 96, 2},
        {"2", std::nullopt, 2},
        {"", 192, 2},
        {"1.5", 192, 1},
        {"x", 192, 1},
        {"0", 192, 1},
        {"-2", 96, 1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(display_scale(c.gdk, c.dpi), c.scale) << (c.gdk ? c.gdk : "none") << " " << c.dpi.value_or(0);
}

TEST(WindowPlace, TheDesktopsDpiIsReadFromTheXResources) {
    // The name must match exactly, with blanks allowed around it, and the value must be a number
    // above zero; "nan" is refused too.
    const struct {
        const char* resources;
        std::optional<double> dpi;
    } cases[] = {
        {"Xft.dpi:\t192\n", 192},
        {"Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t144.5\nXft.hinting:\t1\n", 144.5},
        {"Xft.dpi: 96", 96},
        {"  Xft.dpi :\t120\r\n", 120},
        {"Xft.dpi:\t96\nXft.dpi:\t192\n", 192},  // the last one holds
        {"", std::nullopt},
        {"Xft.dpix:\t192\n", std::nullopt},
        {"*.dpi:\t192\n", std::nullopt},
        {"Xft.dpi:\t\n", std::nullopt},
        {"Xft.dpi:\tlarge\n", std::nullopt},
        {"Xft.dpi:\t0\n", std::nullopt},
        {"Xft.dpi:\t-96\n", std::nullopt},
        {"Xft.dpi:\tnan\n", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(xft_dpi(c.resources), c.dpi) << c.resources;
}

TEST(WindowPlace, GnomesScalingFactorIsAWholeNumberAboveZero) {
    // The type word uint32 may be missing, but a factor of 0 counts as none.
    const struct {
        const char* output;
        std::optional<double> factor;
    } cases[] = {
        {"uint32 2\n", 2},
        {"uint32 1\n", 1},
        {"3", 3},
        {"uint32 0\n", std::nullopt},
        {"uint32 1.5\n", std::nullopt},
        {"", std::nullopt},
        {"No such key", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(gnome_scaling_factor(c.output), c.factor) << c.output;
}

TEST(WindowPlace, TheFirstSizeFollowsTheScaleWithinTheUsableHeight) {
    // The canvas's 640 x 960 times the scale, with the height capped and the width following at
    // two thirds. For a usable 1200 the cap is 1080, giving 720 wide; for 100 it would be 90, so
    // the least height of 240 wins, with 160 wide.
    const struct {
        double scale;
        std::optional<int> usable;
        std::pair<int, int> size;
    } cases[] = {
        {1, 1200, {640, 960}},    // as high as the canvas
        {2, 2400, {1280, 1920}},  // at 192 dpi, twice the pixels: the same size to the eye
        {2, 1200, {720, 1080}},   // held to 90 % of the usable height
        {1, 800, {480, 720}},    {1, std::nullopt, {640, 960}}, {1, 100, {160, 240}},  // never under 240 high
    };
    for (const auto& c : cases) EXPECT_EQ(first_window_size(c.scale, c.usable), c.size) << c.scale;
}

TEST(WindowPlace, IsKeptAndGivenBackOnlyWhereTheWholeWindowFitsADisplay) {
    const WindowPlace kept{100, 50, 640, 960};
    EXPECT_EQ(read_window_place(window_place_text(kept)), kept);
    // The displays stand side by side, the second spanning x 1920 to 3200. A window at x 1500 and
    // 640 wide ends at 2140, so neither holds it whole.
    const std::vector<WindowPlace> two{{0, 0, 1920, 1050}, {1920, 0, 1280, 1000}};
    EXPECT_EQ(place_that_fits(kept, two), kept);
    EXPECT_EQ(place_that_fits(WindowPlace{2000, 10, 640, 960}, two), (WindowPlace{2000, 10, 640, 960}));
    EXPECT_FALSE(place_that_fits(WindowPlace{1500, 10, 640, 960}, two)) << "across two displays";
    EXPECT_FALSE(place_that_fits(WindowPlace{100, 50, 640, 960}, {{0, 0, 800, 600}})) << "a smaller display now";
    EXPECT_FALSE(place_that_fits(WindowPlace{0, 0, 100, 100}, two)) << "below the window's least size";
    EXPECT_FALSE(place_that_fits(kept, {}));
    // A damaged file's numbers at the int's ends never add up into a fit.
    constexpr int most = std::numeric_limits<int>::max();
    // In both places x + width passes the largest int. A plain int sum could wrap to a negative
    // number and seem to lie inside the display.
    EXPECT_FALSE(place_that_fits(WindowPlace{1, 1, most, most}, two));
    EXPECT_FALSE(place_that_fits(WindowPlace{most - 647, most - 647, 2000, 2000}, two));
    // All four numbers are needed, under [window]: a missing or non-numeric height, another
    // section or no section gives no place at all.
    for (const char* odd : {"", "[window]\nx=1\ny=2\nwidth=640\n", "[window]\nx=1\ny=2\nwidth=640\nheight=tall\n",
                            "[other]\nx=1\ny=2\nwidth=640\nheight=960\n", "x=1\ny=2\nwidth=640\nheight=960\n"})
        EXPECT_FALSE(read_window_place(odd)) << odd;
}

}  // namespace
}  // namespace trevlo
