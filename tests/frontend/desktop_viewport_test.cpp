// The canvas in the window: scaled to fit, aspect kept, centred; window
// positions over the canvas map to canvas units, those over the bars to none.
#include <gtest/gtest.h>

#include "frontend/shared/viewport.h"

namespace trevlo {
namespace {

TEST(DesktopViewport, FillsAWindowOfTheCanvasShapeExactly) {
    const Viewport v = fit_canvas(640, 960);
    EXPECT_DOUBLE_EQ(v.scale, 1.0);
    EXPECT_EQ(v.left, 0);
    EXPECT_EQ(v.top, 0);
    const auto p = v.to_canvas(320, 640);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->x, 320);
    EXPECT_DOUBLE_EQ(p->y, 640);
}

TEST(DesktopViewport, AWideWindowHasBarsLeftAndRight) {
    const Viewport v = fit_canvas(1000, 480);
    EXPECT_DOUBLE_EQ(v.scale, 0.5);
    EXPECT_EQ(v.canvas_pixel_width(), 320);
    EXPECT_EQ(v.canvas_pixel_height(), 480);
    EXPECT_EQ(v.left, 340);
    EXPECT_EQ(v.top, 0);
    // The main menu's training band, under the window position of its image.
    const auto p = v.to_canvas(340 + 160, 320);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->x, 320);
    EXPECT_DOUBLE_EQ(p->y, 640);
    EXPECT_FALSE(v.to_canvas(339, 240)) << "left bar";
    EXPECT_FALSE(v.to_canvas(660, 240)) << "right bar";
    EXPECT_TRUE(v.to_canvas(340, 0));
    EXPECT_TRUE(v.to_canvas(659.9, 479.9));
}

TEST(DesktopViewport, ATallWindowHasBarsAboveAndBelow) {
    const Viewport v = fit_canvas(400, 900);
    EXPECT_DOUBLE_EQ(v.scale, 0.625);
    EXPECT_EQ(v.canvas_pixel_height(), 600);
    EXPECT_EQ(v.top, 150);
    const auto p = v.to_canvas(200, 150 + 800 * 0.625);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->y, 800);
    EXPECT_FALSE(v.to_canvas(200, 149));
    EXPECT_FALSE(v.to_canvas(200, 750));
    // The way back agrees with the way there.
    EXPECT_DOUBLE_EQ(v.to_window_x(320), 200);
    EXPECT_DOUBLE_EQ(v.to_window_y(960), 750);
}

TEST(DesktopViewport, ATinyOrEmptyWindowStillMapsSafely) {
    const Viewport v = fit_canvas(0, 0);
    EXPECT_GT(v.scale, 0);
    EXPECT_GE(v.left, 0);
    EXPECT_GE(v.top, 0);
    EXPECT_FALSE(v.to_canvas(-1, -1));
}

TEST(DesktopViewport, AHugeWindowShowsTheCanvasAtAScaleThatCanBeDrawn) {
    // X11's largest window: the canvas at its scale would be 34 times as large.
    const Viewport v = fit_canvas(32767, 32767);
    EXPECT_LE(v.scale, most_scale);
    EXPECT_GE(v.scale, 4.5) << "an 8K screen still gets the canvas as large as it fits";
    EXPECT_EQ(v.left, (32767 - v.canvas_pixel_width()) / 2);
    EXPECT_EQ(v.top, (32767 - v.canvas_pixel_height()) / 2);
    const auto centre = v.to_canvas(32767 / 2.0, 32767 / 2.0);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 320, 0.1);
    EXPECT_NEAR(centre->y, 480, 0.1);
    EXPECT_FALSE(v.to_canvas(v.left - 1, 16000)) << "the wider bars are no part of the canvas";
    const Viewport k8 = fit_canvas(4320, 7680);
    EXPECT_NEAR(k8.canvas_pixel_height(), 960 * most_scale, 1);
}

}  // namespace
}  // namespace trevlo
