// The F1 sheet as the renderer paints it: over the shaded screen, the
// language in use filled in teal, the others white, the focus ring round the
// one the keys are on; its words are painted again when the language changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/desktop/desktop.h"
#include "frontend/desktop/language_sheet.h"
#include "frontend/desktop/renderer.h"
#include "frontend/shared/viewport.h"
#include "platform/words.h"
#include "support/renderer_fixture.h"

namespace trevlo {
namespace {

using RenderSheet = test::WithRenderer;

// A painted surface that can be asked for colours in canvas units, so that one set of layout
// coordinates serves windows of different sizes.
struct Pixels {
    SurfacePtr surface;
    // The point goes through the viewport and is cut down to a whole pixel. Nothing checks the
    // range: the point must lie inside the window. The surface must have 4 bytes to a pixel; alpha
    // is set to 255 because XRGB stores none.
    art::Rgba at(double canvas_x, double canvas_y, const Viewport& v) const {
        const int x = static_cast<int>(v.to_window_x(canvas_x));
        const int y = static_cast<int>(v.to_window_y(canvas_y));
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * 4), surface->format, &r, &g, &b);
        return {r, g, b, 255};
    }
};

// Adds up the differences of the three channels, so smoothing and rounding are forgiven: 7 off in
// each makes 21 and is near, 8 off in each makes 24 and is not.
bool near(art::Rgba a, art::Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24; }

// The frame holds nothing but the sheet, so any colour found beside the panel is the shaded
// background.
Pixels paint(Renderer& r, const Viewport& v, const SheetView& sheet) {
    Pixels p{
        SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, v.window_width, v.window_height, 32, SDL_PIXELFORMAT_XRGB8888))};
    ShownFrame frame;
    frame.overlays.sheet = sheet;
    r.paint(p.surface.get(), v, frame);
    return p;
}

// Steps by 1 / scale, one window pixel at a time, and stays a few units inside the box so that its
// border is left out. Results are comparable only for the same box and viewport, as then both have
// the same length and order.
std::vector<std::uint8_t> box_pixels(const Pixels& p, const Viewport& v, const Box& b) {
    std::vector<std::uint8_t> out;
    for (double y = b.y0 + 4; y < b.y1 - 6; y += 1 / v.scale)
        for (double x = b.x0 + 4; x < b.x1 - 4; x += 1 / v.scale) {
            const art::Rgba c = p.at(x, y, v);
            out.insert(out.end(), {c.r, c.g, c.b});
        }
    return out;
}

// Each language's name is centred on its button, those lent their script's
// faces too (measured as they are drawn, not as the app's own face would).
TEST_F(RenderSheet, EachLanguagesNameIsCentredOnItsButton) {
    LanguageSheet sheet;
    const int count = static_cast<int>(offered_languages().size());
    sheet.open(count, 0);
    const SheetView view = sheet_view(sheet, keys_sheet("0.1"));
    const Viewport v = fit_canvas(640, 960);
    const Pixels p = paint(*renderer_, v, view);
    for (int i = 0; i < static_cast<int>(view.choices.size()); ++i) {
        const Box b = sheet_layout::choice_box(i);
        const double mid = (b.y0 + b.y1) / 2;
        // The plate's colour is read from each button near its left edge, not assumed, because the
        // button of the language in use is filled differently. The name must not reach that point.
        const art::Rgba plate = p.at(b.x0 + 8, mid, v);
        // The bounds start crossed over, left at the right edge and right at the left one. If no
        // ink is found they stay so, and the check after the loops fails.
        double left = b.x1;
        double right = b.x0;
        for (double y = b.y0 + 6; y < b.y1 - 6; y += 1)
            for (double x = b.x0 + 6; x < b.x1 - 6; x += 1)
                if (!near(p.at(x, y, v), plate)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_LT(left, right) << view.choices[static_cast<std::size_t>(i)] << ": no ink";
        // The middle of the ink is compared, not the measured width: ink from 100 to 200 has its
        // middle at 150, and may be 3 units off the button's.
        EXPECT_NEAR((left + right) / 2, (b.x0 + b.x1) / 2, 3) << view.choices[static_cast<std::size_t>(i)];
    }
}

TEST_F(RenderSheet, TheLanguageInUseIsFilledAndTheFocusRingedAtEverySize) {
    LanguageSheet sheet;
    sheet.open(static_cast<int>(offered_languages().size()), 3);
    for (int k = 0; k < 5; ++k) sheet.move_focus(1);
    // The ring is looked for round choice 7 below, so the focus has to be there before anything is
    // painted.
    ASSERT_EQ(sheet.focus(), 7);
    const SheetView view = sheet_view(sheet, keys_sheet("0.1"));
    for (const auto& [w, h] : {std::pair{640, 960}, std::pair{320, 480}, std::pair{900, 960}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Viewport v = fit_canvas(w, h);
        const Pixels p = paint(*renderer_, v, view);
        const Box current = sheet_layout::choice_box(3);
        const Box other = sheet_layout::choice_box(0);
        const Box focused = sheet_layout::choice_box(7);
        const double mid = (current.y0 + current.y1) / 2;
        EXPECT_TRUE(near(p.at(current.x0 + 6, mid, v), art::teal)) << "the language in use, filled";
        EXPECT_TRUE(near(p.at(other.x0 + 8, (other.y0 + other.y1) / 2, v), art::Rgba{255, 255, 255, 255}));
        // Sampled just outside the button, half the ring's width and half a unit from its edge, so
        // that the point falls within the ring at the small scale too.
        EXPECT_TRUE(near(p.at(focused.x0 - ring_width / 2 - 0.5, (focused.y0 + focused.y1) / 2, v), art::focus_ring))
            << "the ring round the focused language";
        EXPECT_FALSE(near(p.at(other.x0 - ring_width / 2 - 0.5, (other.y0 + other.y1) / 2, v), art::focus_ring));
        // A point near the corner, outside the panel. Its three channels together must be more
        // than 150 below the background's.
        const art::Rgba shaded = p.at(10, 10, v);
        EXPECT_LT(shaded.r + shaded.g + shaded.b, art::background.r + art::background.g + art::background.b - 150);
    }
}

TEST_F(RenderSheet, ItsWordsArePaintedAgainInTheLanguageChosen) {
    const Viewport v = fit_canvas(640, 960);
    LanguageSheet sheet;
    // Choice 1 is in use, which leaves button 0 unfilled in all three paints, so its pixels can
    // differ only through its words.
    sheet.open(static_cast<int>(offered_languages().size()), 1);
    const Box system = sheet_layout::choice_box(0);
    // The sheet's words are built anew for each paint, while renderer_ stays the same. A picture
    // of the words kept from the paint before would therefore show up here.
    const auto english = box_pixels(paint(*renderer_, v, sheet_view(sheet, keys_sheet(""))), v, system);
    bind_catalogues(std::filesystem::path(TREVLO_BINARY).parent_path().string() + "/locale");
    ASSERT_EQ(choose_languages({"de"}), "de");
    const auto german = box_pixels(paint(*renderer_, v, sheet_view(sheet, keys_sheet(""))), v, system);
    // Goes back to no chosen language, which also keeps German from reaching later tests. The
    // third paint then shows that German words are not kept either.
    choose_languages({});
    const auto again = box_pixels(paint(*renderer_, v, sheet_view(sheet, keys_sheet(""))), v, system);
    EXPECT_NE(german, english) << "the system's choice named in German";
    EXPECT_EQ(again, english);
}

}  // namespace
}  // namespace trevlo
