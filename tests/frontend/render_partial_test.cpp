// Painting only the area of an animation step gives the same pixels as
// painting the whole frame again, at any window size.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>

#include "frontend/desktop/fonts.h"
#include "frontend/desktop/renderer.h"
#include "support/fixture.h"

namespace trevlo {
namespace {

bool same_pixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const char*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch,
                        static_cast<const char*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

TEST(RenderPartial, AnAnimationStepRepaintsOnlyTheIconAndMatchesAFullPaint) {
    ASSERT_EQ(TTF_Init(), 0);
    std::string tried;
    const auto fonts = find_fonts(tried);
    ASSERT_TRUE(fonts) << tried;
    {
        Renderer renderer(*fonts);
        test::TestApp app;
        app.launch().frames(3);
        const DrawList before = app.runtime.draw_list();
        app.frames(1);
        const DrawList after = app.runtime.draw_list();
        ASSERT_NE(shown_frame(before, {}), shown_frame(after, {})) << "the icon moved on";

        for (const auto& [w, h] : {std::pair{640, 960}, std::pair{500, 600}, std::pair{333, 999}}) {
            const Viewport v = fit_canvas(w, h);
            SurfacePtr step(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, frame_pixel_format));
            SurfacePtr full(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, frame_pixel_format));
            renderer.paint(step.get(), v, before, {});
            const auto area = repaint_area(renderer, v, shown_frame(before, {}), shown_frame(after, {}), after.frame);
            ASSERT_TRUE(area) << w << "x" << h;
            EXPECT_LT(area->w * area->h, w * h / 4) << "only the icon's area";
            renderer.paint(step.get(), v, after, {}, &*area);
            renderer.paint(full.get(), v, after, {});
            EXPECT_TRUE(same_pixels(step.get(), full.get())) << w << "x" << h;
        }

        // A change of anything else is no animation step.
        DrawList retitled = after;
        for (DrawCommand& c : retitled.commands)
            if (c.kind == DrawCommand::Kind::text) c.text = "Record";
        EXPECT_FALSE(repaint_area(renderer, fit_canvas(640, 960), shown_frame(before, {}), shown_frame(retitled, {}),
                                  after.frame));
    }
    TTF_Quit();
}

}  // namespace
}  // namespace trevlo
