// Painting only the area of an animation step, or of a text that changed,
// gives the same pixels as painting the whole frame again, at any window size.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "frontend/desktop/fonts.h"
#include "frontend/desktop/renderer.h"
#include "programme/training_day.h"
#include "support/fixture.h"
#include "support/renderer_fixture.h"

namespace trevlo {
namespace {

// Paints a change of frame in part and whole, and compares the two surfaces byte for byte. Two
// tests paint the earlier frame, ask repaint_box for the area that differs between the two
// resolved frames, paint the later frame over it clipped to that area, and hold the result against
// the later frame painted whole on another surface. The earlier paint has to come first: outside
// the clip its pixels stay, so a box that is too small shows up as a difference. The remaining
// test compares a renderer that has already drawn in another look with a newly built one.
bool same_pixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    // Rows are compared one by one because pitch may be larger than the pixels need, and the
    // padding bytes are not part of the picture. The 4 is the bytes of a pixel, so both surfaces
    // must be 32-bit, as the ones made here are.
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const char*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch,
                        static_cast<const char*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

using RenderPartial = test::WithRenderer;

TEST_F(RenderPartial, AnAnimationStepRepaintsOnlyTheIconAndMatchesAFullPaint) {
    Renderer& renderer = *renderer_;
    test::TestApp app;
    app.launch().frames(3);
    const ShownFrame before = shown_frame(app.runtime.draw_list());
    app.frames(1);
    const DrawList after_list = app.runtime.draw_list();
    const ShownFrame after = shown_frame(after_list);
    ASSERT_NE(before, after) << "the icon moved on";

    // One window has the canvas's 2:3 shape, one is wider and one is taller. In the last two a
    // canvas coordinate need not land on a whole window pixel, which is where a rounded box could
    // lose an edge.
    for (const auto& [w, h] : {std::pair{640, 960}, std::pair{500, 600}, std::pair{333, 999}}) {
        const Viewport v = fit_canvas(w, h);
        SurfacePtr step(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, frame_pixel_format));
        SurfacePtr full(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, frame_pixel_format));
        renderer.paint(step.get(), v, before);
        // Both frames are resolved for the same viewport, since the box has to cover what the old
        // frame drew as well as what the new one draws.
        const auto area = repaint_box(resolve_frame(v, before, renderer), resolve_frame(v, after, renderer),
                                      frame_change(&before, after));
        ASSERT_TRUE(area) << w << "x" << h;
        // At 640x960 the limit is 153600 pixels. Without it a box over the whole window would pass
        // the pixel comparison and prove nothing.
        EXPECT_LT(area->w * area->h, w * h / 4) << "only the icon's area";
        const SDL_Rect clip{area->x, area->y, area->w, area->h};
        renderer.paint(step.get(), v, after, &clip);
        renderer.paint(full.get(), v, after);
        EXPECT_TRUE(same_pixels(step.get(), full.get())) << w << "x" << h;
    }

    // A change of anything else is no animation step, and is painted in part all the same.
    DrawList retitled = after_list;
    // Every text command gets the same new word, so the box must also clear the old words where
    // they were longer than the new one. No limit is put on its area here, as the texts may lie
    // far apart.
    for (DrawCommand& c : retitled.commands)
        if (c.kind == DrawCommand::Kind::text) c.text = "Record";
    const ShownFrame changed = shown_frame(retitled);
    EXPECT_FALSE(frame_change(&after, changed).animation_only);
    const Viewport v = fit_canvas(640, 960);
    const auto area = repaint_box(resolve_frame(v, after, renderer), resolve_frame(v, changed, renderer),
                                  frame_change(&after, changed));
    ASSERT_TRUE(area);
    SurfacePtr step(SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, frame_pixel_format));
    SurfacePtr full(SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, frame_pixel_format));
    renderer.paint(step.get(), v, after);
    const SDL_Rect clip{area->x, area->y, area->w, area->h};
    renderer.paint(step.get(), v, changed, &clip);
    renderer.paint(full.get(), v, changed);
    EXPECT_TRUE(same_pixels(step.get(), full.get()));
}

// A renderer that drew in one look draws the next as a fresh one does:
// nothing it kept of the look before shows, the focus ring included.
TEST_F(RenderPartial, AfterALookChangesTheRendererDrawsAsAFreshOne) {
    test::TestApp app;
    app.launch().frames(3);
    const Viewport v = fit_canvas(500, 800);
    const Band training{600, 675};
    SurfacePtr light(SDL_CreateRGBSurfaceWithFormat(0, 500, 800, 32, frame_pixel_format));
    SurfacePtr kept(SDL_CreateRGBSurfaceWithFormat(0, 500, 800, 32, frame_pixel_format));
    SurfacePtr fresh(SDL_CreateRGBSurfaceWithFormat(0, 500, 800, 32, frame_pixel_format));
    // The frame is built anew at each call, so it is made under the look set at that moment. The
    // ring is a separate step drawn on top of the painted frame, and must come second.
    const auto paint = [&](Renderer& r, SDL_Surface* s) {
        const ShownFrame frame = shown_frame(app.runtime.draw_list(), {}, training);
        r.paint(s, v, frame);
        r.draw_focus_ring(s, v, focus_ring_shape(frame, training));
    };
    for (const art::Theme theme : {art::Theme::dark, art::Theme::high_contrast}) {
        // The shared renderer draws in light at the start of each round, so whatever it keeps
        // between paints comes from a look other than the one tested next.
        art::set_theme(art::Theme::light);
        paint(*renderer_, light.get());
        art::set_theme(theme);
        paint(*renderer_, kept.get());
        {
            // Built only once the new look is set, so this renderer has never drawn in light and
            // has nothing older to show.
            Renderer other(fonts_);
            paint(other, fresh.get());
        }
        // The look is global: it goes back to light before the checks, so that the next round and
        // later tests do not inherit it.
        art::set_theme(art::Theme::light);
        EXPECT_TRUE(same_pixels(kept.get(), fresh.get())) << art::theme_name(theme);
        // Guards the check above: if setting a look changed nothing, kept and fresh would match
        // without proving anything.
        EXPECT_FALSE(same_pixels(kept.get(), light.get())) << art::theme_name(theme);
    }
}

TEST_F(RenderPartial, ARestsSecondRepaintsOnlyItsNumberAndMatchesAFullPaint) {
    Renderer& renderer = *renderer_;
    test::TestApp app;
    test::seed_code(app, 111);
    test::armed_tap_850(test::open_training(app).tap(320, 750));
    ASSERT_EQ(app.screen_kind(), "training_control_3");
    app.frames(5);
    const ShownFrame before = shown_frame(app.runtime.draw_list());
    // Thirty frames make the second that the number needs to change; fewer might leave both frames
    // equal.
    app.frames(30);
    const ShownFrame after = shown_frame(app.runtime.draw_list());
    const FrameChange change = frame_change(&before, after);
    // Fatal, because the small box expected below only makes sense when single items changed and
    // not the frame as a whole.
    ASSERT_EQ(change.kind, FrameChange::Kind::items) << "a second on, only the number";
    EXPECT_FALSE(change.animation_only);

    for (const auto& [w, h] : {std::pair{640, 960}, std::pair{500, 600}, std::pair{1280, 700}}) {
        const Viewport v = fit_canvas(w, h);
        SurfacePtr step(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, frame_pixel_format));
        SurfacePtr full(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, frame_pixel_format));
        renderer.paint(step.get(), v, before);
        const auto area = repaint_box(resolve_frame(v, before, renderer), resolve_frame(v, after, renderer), change);
        ASSERT_TRUE(area) << w << "x" << h;
        // A twentieth of the window, 30720 pixels at 640x960: much tighter than the quarter
        // allowed for the icon.
        EXPECT_LT(area->w * area->h, w * h / 20) << "only the number's box";
        const SDL_Rect clip{area->x, area->y, area->w, area->h};
        renderer.paint(step.get(), v, after, &clip);
        renderer.paint(full.get(), v, after);
        EXPECT_TRUE(same_pixels(step.get(), full.get())) << w << "x" << h;
    }
}

}  // namespace
}  // namespace trevlo
