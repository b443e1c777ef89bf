// The frames handed to a painter that keeps what it was handed (the page):
// only the items that changed, the others kept as resolved, and the whole
// frame after a clear or another viewport.
#include "frontend/shared/frame_handover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/running_on_fakes.h"

namespace trevlo {
namespace {

// Every character half as wide as the size; counts the lines it measures.
struct CountingMeasure final : TextMeasure {
    std::vector<std::string> measured;
    std::optional<TextMetrics> measure(const std::string& line, double pixels, bool /*bold*/) override {
        measured.push_back(line);
        return TextMetrics{static_cast<double>(line.size()) * pixels / 2, pixels * 0.8, pixels * 0.2};
    }
};

// The app on its main menu, past the first run, on recording services.
struct MainMenu : test::RunningOnFakes {
    ShownFrame frame() const { return shown_frame(app.runtime().draw_list()); }
};

Viewport at(double scale) {
    return Viewport{static_cast<int>(640 * scale), static_cast<int>(960 * scale), scale, 0, 0};
}

std::vector<std::size_t> every_item(const ShownFrame& f) {
    std::vector<std::size_t> all(f.items.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    return all;
}

TEST(FrameHandover, TheFiguresStepHandsOverTheFigureAloneAndMeasuresNothing) {
    MainMenu m;
    m.app.launch();
    m.app.run_frames(1.0);
    CountingMeasure measure;
    FrameHandover handover;
    const ShownFrame first = m.frame();
    const auto whole = handover.next(at(2), first, measure, false);
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->whole);
    EXPECT_FALSE(whole->area);
    EXPECT_EQ(whole->items, every_item(first));
    ASSERT_FALSE(measure.measured.empty()) << "the main menu's texts and labels";
    const std::size_t measured = measure.measured.size();

    // A second of frames: the figure steps every fourth, nothing else moves.
    int steps = 0;
    for (int k = 1; k <= 30; ++k) {
        m.app.run_frames(1.0 + k * FrameLoop::frame_seconds);
        const ShownFrame now = m.frame();
        const auto handed = handover.next(at(2), now, measure, false);
        if (!handed) continue;
        ++steps;
        EXPECT_FALSE(handed->whole);
        ASSERT_EQ(handed->items.size(), 1u) << "frame " << k;
        EXPECT_EQ(now.items[handed->items[0]].image, "spr_icon");
        ASSERT_TRUE(handed->area);
        const auto figure = image_box(at(2), now.items[handed->items[0]]);
        ASSERT_TRUE(figure);
        EXPECT_EQ(*handed->area, *figure) << "the figure's box, and nothing more";
    }
    EXPECT_GE(steps, 7);
    EXPECT_EQ(measure.measured.size(), measured) << "no text measured again";

    // What is kept is what a whole resolve would give.
    CountingMeasure fresh;
    const ResolvedFrame again = resolve_frame(at(2), *handover.shown(), fresh);
    ASSERT_EQ(again.items.size(), handover.resolved().items.size());
    for (std::size_t i = 0; i < again.items.size(); ++i) EXPECT_EQ(again.items[i], handover.resolved().items[i]);
}

TEST(FrameHandover, AClearAViewportOrAnotherScreenHandsEveryItemOver) {
    MainMenu m;
    m.app.launch();
    m.app.run_frames(1.0);
    CountingMeasure measure;
    FrameHandover handover;
    ASSERT_TRUE(handover.next(at(2), m.frame(), measure, false));
    EXPECT_FALSE(handover.next(at(2), m.frame(), measure, false)) << "nothing new";

    struct Case {
        const char* what;
        double scale;
        bool cleared;
    };
    for (const Case& c : {Case{"cleared", 2, true}, Case{"another scale", 3, false}}) {
        const auto handed = handover.next(at(c.scale), m.frame(), measure, c.cleared);
        ASSERT_TRUE(handed) << c.what;
        EXPECT_TRUE(handed->whole) << c.what;
        EXPECT_FALSE(handed->area) << c.what;
        EXPECT_EQ(handed->items, every_item(m.frame())) << c.what;
    }

    // A touch on Training: the training overview, as many items, most of
    // them others; those alike stay with the painter.
    const ShownFrame menu = m.frame();
    m.app.touch(Touch{320, 640});
    m.app.run_frames(1.2);
    const ShownFrame overview = m.frame();
    ASSERT_EQ(overview.items.size(), menu.items.size());
    std::vector<std::size_t> differ;
    for (std::size_t i = 0; i < menu.items.size(); ++i)
        if (!(menu.items[i] == overview.items[i])) differ.push_back(i);
    ASSERT_FALSE(differ.empty());
    ASSERT_LT(differ.size(), menu.items.size());
    const auto other = handover.next(at(3), overview, measure, false);
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->whole);
    EXPECT_EQ(other->items, differ);

    // Fewer items: every item.
    DrawList fewer = m.app.runtime().draw_list();
    fewer.commands.pop_back();
    const auto shorter = handover.next(at(3), shown_frame(fewer), measure, false);
    ASSERT_TRUE(shorter);
    EXPECT_TRUE(shorter->whole);
    EXPECT_FALSE(shorter->area);
    EXPECT_EQ(shorter->items, every_item(shown_frame(fewer)));
}

TEST(FrameHandover, AChangedLineIsHandedOverAndMeasuredAlone) {
    DrawList list;
    for (const char* text : {"Trevlo Squats", "Level 1", "Day 2"}) {
        DrawCommand c;
        c.text = text;
        c.x = 320;
        c.y = 100 + 60 * static_cast<double>(list.commands.size());
        list.commands.push_back(c);
    }
    CountingMeasure measure;
    FrameHandover handover;
    ASSERT_TRUE(handover.next(at(1), shown_frame(list), measure, false));
    measure.measured.clear();
    list.commands[1].text = "Level 2";
    const auto handed = handover.next(at(1), shown_frame(list), measure, false);
    ASSERT_TRUE(handed);
    EXPECT_FALSE(handed->whole);
    EXPECT_EQ(handed->items, std::vector<std::size_t>{1});
    EXPECT_EQ(measure.measured, std::vector<std::string>{"Level 2"});
    EXPECT_EQ(handover.resolved().items[1].text.text, "Level 2");
    EXPECT_EQ(handover.resolved().items[0].text.text, "Trevlo Squats");
    ASSERT_TRUE(handed->area);
    EXPECT_TRUE(handed->area->w > 0 && handed->area->h > 0);
}

}  // namespace
}  // namespace trevlo
