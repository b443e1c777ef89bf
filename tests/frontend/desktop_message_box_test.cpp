// The message box is sized to its text: at every window size no line of any
// sheet lies under the OK button or outside the panel, and a touch on OK
// lands where OK is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/desktop/desktop.h"
#include "frontend/desktop/overlay.h"
#include "frontend/desktop/renderer.h"
#include "frontend/shared/viewport.h"
#include "support/renderer_fixture.h"

namespace trevlo {
namespace {

using DesktopMessageBox = test::WithRenderer;

TEST_F(DesktopMessageBox, NoLineOfAnySheetIsCoveredAtAnyWindowSize) {
    namespace L = message_layout;
    const std::vector<std::string> sheets = {
        keys_sheet("0.1"),
        keys_sheet(""),
        keys_sheet("0.1.2-rc1+a-long-build-name"),
        "Your Record Have Been Posted To Facebook!",
        "Time to Workout!\r\nSuccess is the sum of small efforts, repeated day in and day out, and then some more.",
        std::string(40, 'w') + " " + std::string(300, 'x'),
        "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10",
    };
    for (const std::string& text : sheets) {
        SCOPED_TRACE(text);
        const std::vector<std::string> lines = renderer_->message_lines(text);
        ASSERT_FALSE(lines.empty());
        const L::MessageBox box = L::message_box(lines.size());
        const double bottom = box.text_top + static_cast<double>(lines.size()) * L::line_advance;
        EXPECT_LE(bottom, box.ok.y0) << lines.size() << " lines: the last one under OK";
        EXPECT_GE(box.text_top, box.panel.y0 + 16);
        EXPECT_LE(box.ok.y1, box.panel.y1 - 16);
        EXPECT_GE(box.panel.y0, 0);
        EXPECT_LE(box.panel.y1, canvas_height);
        // Every line inside the panel's sides at each window size, as SDL_ttf sets it there.
        for (const auto& [w, h] : {std::pair{640, 960}, std::pair{614, 921}, std::pair{500, 700}, std::pair{320, 480},
                                   std::pair{1280, 1920}}) {
            const Viewport v = fit_canvas(w, h);
            for (const std::string& line : lines) {
                // A single word longer than the line cannot be wrapped; the others fit.
                if (line.find(' ') == std::string::npos && line.size() > 30) continue;
                const auto m = renderer_->measure(line, L::text_size * v.scale, false);
                ASSERT_TRUE(m);
                EXPECT_LE(m->width, (box.panel.x1 - box.panel.x0 - 24) * v.scale) << w << "x" << h << ": " << line;
            }
        }
    }
    // A message that fits keeps the box it always had.
    const L::MessageBox short_box = L::message_box(renderer_->message_lines("Saved.").size());
    EXPECT_EQ(short_box.panel, L::panel);
    EXPECT_EQ(short_box.ok, L::ok);
    EXPECT_EQ(short_box.text_top, L::text_top);
}

TEST_F(DesktopMessageBox, TheKeysSheetEndsAsAnAboutBox) {
    const std::vector<std::string> lines = renderer_->message_lines(keys_sheet("0.1"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Trevlo Squats 0.1");
    EXPECT_EQ(lines.back(), "Free software, MIT License");
    EXPECT_GT(lines.size(), message_layout::fitting_lines) << "the sheet the box grows for";
}

TEST(DesktopMessageBoxTouch, OKIsWhereATallerBoxDrawsIt) {
    OverlayDialogs dialogs;
    const message_layout::MessageBox tall = message_layout::message_box(8);
    ASSERT_GT(tall.ok.y0, message_layout::ok.y1) << "OK moved below where it was";
    dialogs.show_message("eight lines");
    // Where OK was, on a text line now: nothing pressed.
    touch_dialogs(dialogs, 320, (message_layout::ok.y0 + message_layout::ok.y1) / 2, 8);
    EXPECT_TRUE(dialogs.up());
    touch_dialogs(dialogs, 320, (tall.ok.y0 + tall.ok.y1) / 2, 8);
    EXPECT_FALSE(dialogs.up());
}

}  // namespace
}  // namespace trevlo
