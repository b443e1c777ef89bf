// The front ends' shared view of a frame: its items, what changed since the
// frame shown before, where items land, the next animation frame and the end
// of a rest.
#include <gtest/gtest.h>

#include "app/frame_loop.h"
#include "frontend/art/art.h"
#include "frontend/shared/control_focus.h"
#include "frontend/shared/frame_view.h"
#include "support/rest_spy.h"

namespace trevlo {
namespace {

DrawList menu(std::uint64_t frame) {
    DrawList l;
    l.frame = frame;
    DrawCommand title;
    title.text = "Trevlo Squats";
    title.x = 320;
    title.y = 230;
    DrawCommand icon;
    icon.kind = DrawCommand::Kind::image;
    icon.image = "spr_icon";
    icon.subimage = -1;
    icon.x = 320;
    icon.y = 450;
    l.commands = {title, icon};
    return l;
}

TEST(FrameView, TextsBreakIntoLinesAtCrLfOnly) {
    EXPECT_EQ(text_lines("Level 1\r\nDay 2"), (std::vector<std::string>{"Level 1", "Day 2"}));
    EXPECT_EQ(text_lines("a\nb\rc"), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(text_lines(""), (std::vector<std::string>{""}));
    EXPECT_EQ(text_lines("end\r\n"), (std::vector<std::string>{"end", ""}));

    DrawList l;
    DrawCommand two;
    two.text = "one\r\ntwo";
    two.role = 2;
    two.x = 40;
    two.y = 100;
    two.align = Align::left;
    l.commands = {two};
    const auto items = frame_items(l);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].text, "two");
    EXPECT_EQ(items[1].y, 100 + art::font_role(2).line_advance);
    EXPECT_EQ(items[1].align, Align::left);
}

TEST(FrameView, TheIconsFrameCountsButTheFrameNumberAlone) {
    // Frames 0 to 3 show the same icon frame; frame 4 the next.
    const ShownFrame first = shown_frame(menu(0));
    const ShownFrame third = shown_frame(menu(3));
    EXPECT_EQ(frame_change(&first, third).kind, FrameChange::Kind::none);
    const ShownFrame fourth = shown_frame(menu(4));
    const FrameChange change = frame_change(&third, fourth);
    ASSERT_EQ(change.kind, FrameChange::Kind::items);
    EXPECT_TRUE(change.animation_only);
    ASSERT_EQ(change.changed.size(), 1u);
    EXPECT_EQ(fourth.items[change.changed[0]].image, "spr_icon");
    EXPECT_EQ(frame_change(nullptr, fourth).kind, FrameChange::Kind::whole);
}

TEST(FrameView, AnyOtherChangeIsNoAnimationStep) {
    const ShownFrame before = shown_frame(menu(0));
    DrawList retitled = menu(0);
    retitled.commands[0].text = "Record";
    const ShownFrame text_changed = shown_frame(retitled);
    const FrameChange text = frame_change(&before, text_changed);
    EXPECT_EQ(text.kind, FrameChange::Kind::items);
    EXPECT_FALSE(text.animation_only);
    EXPECT_EQ(text.changed, std::vector<std::size_t>{0});

    DrawList moved = menu(4);
    moved.commands[1].y = 460;
    const ShownFrame moved_frame = shown_frame(moved);
    EXPECT_FALSE(frame_change(&before, moved_frame).animation_only);

    DrawList fewer = menu(0);
    fewer.commands.pop_back();
    EXPECT_EQ(frame_change(&before, shown_frame(fewer)).kind, FrameChange::Kind::whole);

    OverlayView dialog;
    dialog.dialog = DialogView{"How many?", "10", true};
    const ShownFrame with_dialog = shown_frame(menu(0), dialog);
    EXPECT_EQ(frame_change(&before, with_dialog).kind, FrameChange::Kind::whole);
    OverlayView typed = dialog;
    typed.dialog->field = "1";
    const ShownFrame typed_frame = shown_frame(menu(0), typed);
    EXPECT_EQ(frame_change(&with_dialog, typed_frame).kind, FrameChange::Kind::whole);

    // The focus ring moved, came or went: the whole frame, even when the icon also turned.
    const ShownFrame on_training = shown_frame(menu(0), {}, across(600, 675));
    const ShownFrame on_record = shown_frame(menu(4), {}, across(675, 745));
    EXPECT_EQ(frame_change(&on_training, on_record).kind, FrameChange::Kind::whole);
    const ShownFrame ring_came = shown_frame(menu(4), {}, across(600, 675));
    EXPECT_EQ(frame_change(&before, ring_came).kind, FrameChange::Kind::whole);
    EXPECT_TRUE(frame_change(&on_training, ring_came).animation_only);
}

TEST(FrameView, AnAnimationStepRepaintsTheImagesBoxesInsideTheWindow) {
    const ShownFrame third = shown_frame(menu(3));
    const ShownFrame fourth = shown_frame(menu(4));
    const Viewport v = fit_canvas(640, 960);
    const auto icon = image_box(v, fourth.items[1]);
    ASSERT_TRUE(icon);
    const auto area = repaint_box(v, third, fourth, frame_change(&third, fourth));
    ASSERT_TRUE(area);
    EXPECT_EQ(*area, *icon) << "both frames of the icon have the same size and place";
    EXPECT_EQ(icon->x + icon->w / 2, 320);

    // An image partly outside the window is cut at its edge.
    DrawList low = menu(3);
    low.commands[1].y = 955;
    DrawList low_next = low;
    low_next.frame = 4;
    const ShownFrame a = shown_frame(low);
    const ShownFrame b = shown_frame(low_next);
    const auto cut = repaint_box(v, a, b, frame_change(&a, b));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->y + cut->h, 960);

    // An image the art lacks has no box: the whole frame then.
    FrameItem unknown;
    unknown.kind = DrawCommand::Kind::image;
    unknown.image = "spr_none";
    unknown.subimage = -1;
    EXPECT_FALSE(image_box(v, unknown));
}

TEST(FrameView, ALineTooWideShrinksToTheCanvasAndStaysInside) {
    const Viewport v = fit_canvas(1280, 960);  // 2x canvas at scale 1, bars each side
    FrameItem line;
    line.x = 320;
    line.y = 100;
    const FittedLine narrow = fit_line(v, line, 200, 30);
    EXPECT_FALSE(narrow.shrunk);
    EXPECT_EQ(narrow.box, (PixelBox{v.left + 220, 100, 200, 30}));

    const FittedLine wide = fit_line(v, line, 1264, 40);
    EXPECT_TRUE(wide.shrunk);
    EXPECT_EQ(wide.box.w, 632);
    EXPECT_EQ(wide.box.h, 20);
    EXPECT_EQ(wide.box.x, v.left + 4);

    // A left-aligned line near the right edge is pulled back inside.
    line.align = Align::left;
    line.x = 500;
    const FittedLine pulled = fit_line(v, line, 1000, 40);
    EXPECT_TRUE(pulled.shrunk);
    EXPECT_EQ(pulled.box.x + pulled.box.w, v.left + v.canvas_pixel_width());
}

TEST(FrameView, TheNextAnimationFrameIsCountedFromTheList) {
    // The icon holds each of its frames for four frames.
    EXPECT_EQ(frames_to_next_animation(menu(0)), 4u);
    EXPECT_EQ(frames_to_next_animation(menu(3)), 1u);
    DrawList still = menu(0);
    still.commands[1].subimage = 0;
    EXPECT_FALSE(frames_to_next_animation(still));
}

TEST(FrameView, TheNextChangeIsTheNearerOfTheNextAnimationFrameAndTheNextTimer) {
    DrawList still = menu(0);
    still.commands[1].subimage = 0;
    const struct {
        DrawList list;
        std::optional<std::uint64_t> timer;
        std::optional<std::uint64_t> change;
    } cases[] = {
        {menu(0), std::nullopt, 4u},         {menu(0), 2u, 2u}, {menu(0), 30u, 4u}, {still, 30u, 30u},
        {still, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(frames_to_next_change(c.list, c.timer), c.change);
}

TEST(FrameView, TheFocusRingStandsAGapAroundTheButtonsPlateInsideTheCanvas) {
    DrawList list;
    DrawCommand image;
    image.kind = DrawCommand::Kind::image;
    image.image = "spr_continue";
    image.x = 320;
    image.y = 850;
    list.commands.push_back(image);
    const ShownFrame frame = shown_frame(list);
    const art::Picture* p = art::picture("spr_continue", 0);
    ASSERT_NE(p, nullptr);
    const art::Shape& plate = p->shapes[1];
    const double out = ring_gap + ring_width;
    const RingShape ring = focus_ring_shape(frame, across(800, 900));
    EXPECT_DOUBLE_EQ(ring.x0, 320 - p->width / 2.0 + plate.x0 - out);
    EXPECT_DOUBLE_EQ(ring.x1, 320 - p->width / 2.0 + plate.x1 + out);
    EXPECT_DOUBLE_EQ(ring.y0, 850 - p->height / 2.0 + plate.y0 - out);
    EXPECT_DOUBLE_EQ(ring.radius, plate.radius + out);
    EXPECT_GT(ring.x0, 0) << "not on the canvas's edge, as the band is";
    // A band with no button: the band itself, held inside the canvas.
    const RingShape bare = focus_ring_shape(frame, across(100, 200));
    EXPECT_EQ(bare, (RingShape{ring_margin, 100 - out, canvas_width - ring_margin, 200 + out, 8 + out}));
}

TEST(FrameView, ARestEndsOnTheLoopsClockTheLengthOfItsFramesAfterItBegan) {
    test::RestSpy cue;
    RestWatch watch(cue);
    EXPECT_FALSE(watch.end());
    watch.rest_started(60, 12);
    EXPECT_TRUE(watch.resting());
    EXPECT_FALSE(watch.end()) << "known once the frame that began it has run";
    watch.frame_run(10.0);
    ASSERT_TRUE(watch.end());
    EXPECT_DOUBLE_EQ(*watch.end(), 10.0 + (60 * 30 - 1) * FrameLoop::frame_seconds);
    watch.frame_run(11.0);
    EXPECT_DOUBLE_EQ(*watch.end(), 10.0 + (60 * 30 - 1) * FrameLoop::frame_seconds) << "fixed once";
    watch.cue_rest_over(12);
    EXPECT_FALSE(watch.resting());
    EXPECT_FALSE(watch.end());

    watch.rest_started(30, 9);
    watch.frame_run(20.0);
    watch.rest_skipped();
    EXPECT_FALSE(watch.end()) << "a skip ends it too";
    EXPECT_EQ(cue.told, (std::vector<std::string>{"started 60 12", "over 12", "started 30 9", "skipped"}));
}

// A screen's first focus never lands on a control that leaves the app or
// erases data, on the desktop and on the page alike; where every control
// does, it starts nowhere and the first key on takes it to the first.
TEST(ControlFocus, StartsOnAScreensFirstControlThatStaysInTheApp) {
    const auto c = [](const char* name, bool away) { return Control{name, across(0, 100), false, away}; };
    const struct {
        std::vector<Control> controls;
        std::optional<std::size_t> first;
    } cases[] = {
        {{c("Get Leg Workout App", true), c("Continue", false)}, 1},
        {{c("Reset Everything", true), c("Main Menu", false)}, 1},
        {{c("Get Leg Workout App", true), c("Share", true), c("Continue", false)}, 2},
        {{c("Training", false), c("More Apps", true)}, 0},
        {{c("Share", true), c("Facebook", true)}, std::nullopt},
        {{}, std::nullopt},
    };
    std::uint64_t screen = 1;
    for (const auto& k : cases) {
        EXPECT_EQ(first_focus(k.controls), k.first);
        ControlFocus focus;
        focus.follow(k.controls, ++screen);
        if (!k.first) {
            EXPECT_EQ(focus.focused(), nullptr);
            EXPECT_FALSE(focus.press());
            focus.move(1);
            if (k.controls.empty())
                EXPECT_EQ(focus.focused(), nullptr);
            else
                EXPECT_EQ(focus.focused()->name, k.controls.front().name);
            continue;
        }
        ASSERT_NE(focus.focused(), nullptr);
        EXPECT_EQ(focus.focused()->name, k.controls[*k.first].name);
        // Moved on the same screen, it stays where the keys put it; a new screen puts it back.
        focus.move(1);
        const std::string moved = focus.focused()->name;
        focus.follow(k.controls, screen);
        EXPECT_EQ(focus.focused()->name, moved);
        focus.follow(k.controls, ++screen);
        EXPECT_EQ(focus.focused()->name, k.controls[*k.first].name);
    }
}

}  // namespace
}  // namespace trevlo
