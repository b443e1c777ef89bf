// The progress picture as the desktop draws it: over the screen, fitted to
// the canvas with the line that says how to close it below; and every word
// of the widest picture the figures can make fits inside the picture, and
// each figure inside its tile.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/art/progress_art.h"
#include "frontend/desktop/fonts.h"
#include "frontend/desktop/renderer.h"
#include "frontend/shared/frame_view.h"
#include "frontend/shared/viewport.h"
#include "support/renderer_fixture.h"

namespace trevlo {
namespace {

constexpr CivilDate today{2026, 12, 28};

// The longest words: the largest numbers, a two-digit date, a code outside the programme.
const char* widest =
    "[save1]\nProgress=999\nTotal=9223372036854775807\nDay=3\n[Date]\n0=27/12/2026\n1=28/12/2026\n2=28/12/2026\n"
    "[Dailytotal]\n0=9223372036854775807\n1=9223372036854775807\n2=1\n";

using RenderProgress = test::WithRenderer;

TEST_F(RenderProgress, EveryWordFitsThePictureAndEachFigureItsTile) {
    const art::Picture p = art::progress_picture(progress_of(std::string_view(widest), today));
    for (const art::Label& l : p.labels) {
        TTF_Font* font = TTF_OpenFont((l.bold ? fonts_.bold : fonts_.regular).c_str(), static_cast<int>(l.size));
        ASSERT_NE(font, nullptr);
        int w = 0;
        int h = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, l.text.c_str(), &w, &h), 0);
        TTF_CloseFont(font);
        EXPECT_GE(l.x - w / 2.0, 4) << l.text;
        EXPECT_LE(l.x + w / 2.0, art::progress_width - 4) << l.text;
        // The tiles are 288 wide, centred on 168 and 472, above y 270.
        if (l.y < 270 && l.y > 70) {
            EXPECT_LE(w, 288 - 16) << l.text;
        }
    }
}

TEST_F(RenderProgress, TheOverlayCoversTheScreenWithThePictureAndTheWayToCloseIt) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, frame_pixel_format));
    ASSERT_TRUE(s);
    const Viewport v = fit_canvas(640, 960);
    DrawList under;
    DrawCommand text;
    text.text = "Under it";
    text.x = 320;
    text.y = 10;
    under.commands = {text};
    ShownFrame frame = shown_frame(under);
    frame.overlays.progress = std::make_shared<const art::Picture>(
        art::progress_picture(progress_of(std::string_view(""), today)));
    renderer_->paint(s.get(), v, frame);
    const auto pixel = [&](int x, int y) {
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        SDL_GetRGB(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b);
        return art::Rgba{r, g, b, 255};
    };
    // Scaled to fit above the closing line: 916 / 1120 of its size.
    const double k = (960.0 - 44) / art::progress_height;
    const int left = static_cast<int>((640 - art::progress_width * k) / 2);
    EXPECT_EQ(pixel(left + static_cast<int>(40 * k), static_cast<int>(120 * k)), art::teal_mist) << "the first tile";
    EXPECT_EQ(pixel(left + static_cast<int>(330 * k), static_cast<int>(10 * k)), art::background);
    int ink = 0;
    for (int y = 920; y < 955; ++y)
        for (int x = 150; x < 490; ++x) ink += pixel(x, y) != art::background ? 1 : 0;
    EXPECT_GT(ink, 200) << "the closing line";
}

}  // namespace
}  // namespace trevlo
