// Screenshots of every screen, written by the headless driver's `shot` from
// one script, checked for what a person would notice: the picture is not
// blank, every text is drawn where the app put it and fits the canvas, the
// percent text stands white on the bar, and each screen looks different.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/art/art.h"
#include "frontend/desktop/desktop.h"
#include "frontend/desktop/fonts.h"
#include "frontend/desktop/renderer.h"
#include "frontend/headless/headless_driver.h"
#include "support/fixture.h"
#include "support/screen_listing.h"
#include "support/screen_walk.h"

namespace trevlo {
namespace {

using Text = test::ListedText;
using Screen = test::ListedScreen;

// A picture as packed RGB bytes without padding between rows. In one 640 wide, at(2, 1) starts at
// byte (640 + 2) * 3 = 1926. The point is not checked, so an image that failed to load, which is
// empty, must be ruled out before at is called.
struct Image {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * w + x) * 3]; }
};

// A file that cannot be read or converted gives an empty image with w and h 0, not a failure; the
// tests check for that themselves.
Image load(const std::string& path) {
    Image img;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (s == nullptr) return img;
    // Converted so that the bytes stand in the order r, g, b whatever format the file was loaded
    // in. The result is a surface of its own, so the first one is freed before the null check and
    // does not leak on either path.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    if (rgb == nullptr) return img;
    img.w = rgb->w;
    img.h = rgb->h;
    img.rgb.resize(static_cast<std::size_t>(img.w) * img.h * 3);
    // Copied row by row, because the surface's pitch may be more than w * 3 bytes and rgb must
    // have no gaps.
    for (int y = 0; y < img.h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch,
                    img.w * 3, img.rgb.begin() + static_cast<std::ptrdiff_t>(y) * img.w * 3);
    SDL_FreeSurface(rgb);
    return img;
}

// Breaks only at a carriage return followed by a line feed; either one alone stays in its line.
// Two breaks in a row give an empty line between them, and an empty text gives one empty line, so
// the result is never empty.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out.emplace_back();
            ++i;
        } else {
            out.back() += text[i];
        }
    }
    return out;
}

// Runs the two walks once for the whole suite and keeps what they gave in static members, which
// the tests then only read. The order ties it together: names[i], the file of that name and
// screens[i] belong to the same screen, through both walks.
class RenderShots : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new test::TempDir;
        const std::string first = dir->file("first");
        // Notes the name as the script is being built, before anything runs, and asks for the
        // picture and the listing of the same moment.
        const auto shot = [&](const std::string& name) {
            names.push_back(name);
            return "shot " + dir->file(name + ".png") + "\nscreen\n";
        };
        const std::string script = test::first_level_walk(shot);
        run(first, script);

        // The last day of the programme.
        const std::string last = test::last_day_walk(shot);
        const std::string last_dir = dir->file("last");
        // The folder is made here because the save file has to be in it before the run starts.
        ASSERT_EQ(mkdir(last_dir.c_str(), 0700), 0);
        test::write_file(last_dir + "/savedata.ini", test::last_day_savedata);
        run(last_dir, last);
    }

    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }

    // Appends to the shared results and asserts nothing, so that a failed run is reported by the
    // first test, with its messages, and the second run still takes place.
    static void run(const std::string& data_dir, const std::string& script) {
        HeadlessOptions o;
        o.data_dir = data_dir;
        o.now = "2026-03-05 10:00:00";
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        status.push_back(run_headless(o, in, out, err, png_shot_writer()));
        errors += err.str();
        const auto s = test::parse_screen_listing(out.str());
        screens.insert(screens.end(), s.begin(), s.end());
    }

    // Held by pointer so that its lifetime is set by hand: the tests load the shots from this
    // folder long after the runs, and it goes only when the suite is torn down.
    static inline test::TempDir* dir = nullptr;
    static inline std::vector<std::string> names;
    static inline std::vector<Screen> screens;
    static inline std::vector<int> status;
    static inline std::string errors;
};

TEST_F(RenderShots, TheScriptWritesAShotOfEveryScreen) {
    EXPECT_EQ(errors, "");
    for (const int s : status) EXPECT_EQ(s, 0);
    // If a listing were missing, the later ones would be paired with the wrong names.
    ASSERT_EQ(screens.size(), names.size());
    for (const std::string& n : names) {
        const Image img = load(dir->file(n + ".png"));
        EXPECT_EQ(img.w, 640) << n;
        EXPECT_EQ(img.h, 960) << n;
    }
}

TEST_F(RenderShots, NoShotIsBlankAndEachScreenLooksDifferent) {
    // The pictures are all kept, as they are compared in pairs after the loop.
    std::vector<Image> images;
    for (const std::string& n : names) {
        images.push_back(load(dir->file(n + ".png")));
        const Image& img = images.back();
        ASSERT_FALSE(img.rgb.empty()) << n;
        int drawn = 0;
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                const auto* p = img.at(x, y);
                // The channel differences are added up, and only a sum above 30 counts as drawn,
                // so faint shades near the background do not. A 640x960 shot needs more than 30720
                // such pixels.
                if (std::abs(p[0] - art::background.r) + std::abs(p[1] - art::background.g) +
                        std::abs(p[2] - art::background.b) >
                    30)
                    ++drawn;
            }
        EXPECT_GT(drawn, img.w * img.h / 20) << n << " looks blank";
    }
    for (std::size_t i = 0; i < images.size(); ++i)
        for (std::size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i].rgb, images[j].rgb) << names[i] << " and " << names[j] << " look the same";
}

// White means above 235 in each channel; dark means within 40 of ink_black in each. Smoothed edges
// mostly fall between the two, so it is the body of the strokes that is counted.
bool is_ink(const std::uint8_t* p, bool white) {
    if (white) return p[0] > 235 && p[1] > 235 && p[2] > 235;
    return std::abs(p[0] - art::ink_black.r) < 40 && std::abs(p[1] - art::ink_black.g) < 40 &&
           std::abs(p[2] - art::ink_black.b) < 40;
}

TEST_F(RenderShots, EveryTextIsDrawnWhereTheAppPutIt) {
    ASSERT_EQ(screens.size(), names.size());
    int checked = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Under an overlay the screen is shaded and partly covered, so its texts no longer have
        // the colours looked for.
        if (screens[i].overlay) continue;
        const Image img = load(dir->file(names[i] + ".png"));
        ASSERT_FALSE(img.rgb.empty());
        for (const Text& t : screens[i].texts) {
            const art::FontRole role = art::font_role(t.role);
            const auto lines = lines_of(t.text);
            for (std::size_t k = 0; k < lines.size(); ++k) {
                // An empty line, or one of spaces alone, leaves no ink to find; its k still counts
                // for the lines below it.
                if (lines[k].find_first_not_of(' ') == std::string::npos) continue;
                const int top = static_cast<int>(t.y + static_cast<double>(k) * role.line_advance);
                const int bottom = std::min(img.h, top + static_cast<int>(role.size * 1.2));
                // The strip searched is 80 wide: from x onwards for a left text, 40 to either side
                // for a centred one, so a text centred on 320 is looked for from 280 to 360. It is
                // cut at the picture's edges because at does not check its range.
                const int x0 = std::max(0, static_cast<int>(t.left ? t.x : t.x - 40));
                const int x1 = std::min(img.w, static_cast<int>(t.left ? t.x + 80 : t.x + 40));
                int ink = 0;
                for (int y = top; y < bottom; ++y)
                    for (int x = x0; x < x1; ++x) ink += is_ink(img.at(x, y), t.white) ? 1 : 0;
                EXPECT_GT(ink, 5) << names[i] << ": \"" << lines[k] << "\" at " << t.x << "," << t.y;
                ++checked;
            }
        }
    }
    // Shows that the skips above did not leave the test with next to nothing to look at.
    EXPECT_GT(checked, 50);
}

TEST_F(RenderShots, ThePercentTextStandsWhiteOnTheBar) {
    // An index, not an iterator, because the same place is needed in screens. A name that is not
    // found gives names.size(), which the next line catches.
    const auto at = std::find(names.begin(), names.end(), "training_overview") - names.begin();
    ASSERT_LT(static_cast<std::size_t>(at), names.size());
    const Screen& s = screens[static_cast<std::size_t>(at)];
    ASSERT_TRUE(std::any_of(s.texts.begin(), s.texts.end(), [](const Text& t) { return t.white && t.text == "0 %"; }));
    const Image img = load(dir->file("training_overview.png"));
    int white = 0;
    int bar = 0;
    // The area is 100 by 50, so 5000 pixels, of which over 40 must be white and over 1000 dark.
    // The limits for bar and ink cannot both hold for one pixel, so neither count feeds the other.
    for (int y = 425; y < 475; ++y)
        for (int x = 270; x < 370; ++x) {
            const auto* p = img.at(x, y);
            white += is_ink(p, true) ? 1 : 0;
            bar += (p[0] < 130 && p[1] < 140 && p[2] < 150) ? 1 : 0;
        }
    EXPECT_GT(white, 40) << "white text over the bar";
    EXPECT_GT(bar, 1000) << "the bar behind it";
}

TEST_F(RenderShots, OverlaysAreDrawnOverTheScreen) {
    for (const char* n : {"first_run_question", "posted_message"}) {
        const Image img = load(dir->file(std::string(n) + ".png"));
        ASSERT_FALSE(img.rgb.empty()) << n;
        // The canvas round the panel is shaded: darker than the background.
        const auto* corner = img.at(10, 20);
        EXPECT_LT(corner[0] + corner[1] + corner[2], art::background.r + art::background.g + art::background.b - 150)
            << n;
        // The panel's text.
        int ink = 0;
        for (int y = 360; y < 420; ++y)
            for (int x = 100; x < 540; ++x) ink += is_ink(img.at(x, y), false) ? 1 : 0;
        if (std::string(n) == "posted_message") {
            EXPECT_GT(ink, 100) << n;
        }
    }
}

TEST_F(RenderShots, EveryTextOfEveryScreenFitsTheCanvas) {
    ASSERT_EQ(TTF_Init(), 0);
    std::string tried;
    const auto fonts = find_fonts(tried);
    ASSERT_TRUE(fonts) << tried;
    {
        // The inner block ends the renderer's life before TTF_Quit, as a font must be closed while
        // SDL_ttf is still running.
        Renderer r(*fonts);
        for (std::size_t i = 0; i < screens.size(); ++i) {
            for (const Text& t : screens[i].texts) {
                const auto lines = lines_of(t.text);
                for (const std::string& line : lines) {
                    const double w = r.text_width(t.role, line);
                    // Measured from the words and not from the picture: text cut off at the canvas
                    // edge would leave no trace in a shot.
                    const double x0 = t.left ? t.x : t.x - w / 2;
                    EXPECT_GE(x0, 0) << names[i] << ": \"" << line << "\"";
                    EXPECT_LE(x0 + w, canvas_width) << names[i] << ": \"" << line << "\"";
                }
                // The last line counts with its full advance too. With an advance of 30, two lines
                // starting at 900 end at 960, which just fits a canvas 960 high.
                const double bottom = t.y + static_cast<double>(lines.size()) * art::font_role(t.role).line_advance;
                EXPECT_LE(bottom, canvas_height) << names[i] << ": " << t.text;
            }
        }
    }
    TTF_Quit();
}

}  // namespace
}  // namespace trevlo
