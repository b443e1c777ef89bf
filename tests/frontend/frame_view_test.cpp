// The front ends' shared view of a frame: its items, what changed since the
// frame shown before, where items land and the next animation frame.
#include <gtest/gtest.h>

#include <string>

#include "frontend/art/art.h"
#include "frontend/shared/control_focus.h"
#include "frontend/shared/frame_view.h"

namespace trevlo {
namespace {

// Fonts whose every character is half as wide as the size, ascent 0.8 and
// descent 0.2 of it; the glyphs' ink reaches `overhang` pixels past the left
// edge. Can tell nothing of lines that start with '?'.
struct FixedMeasure final : TextMeasure {
    double overhang = 0;
    int measured = 0;
    std::optional<TextMetrics> measure(const std::string& line, double pixels, bool /*bold*/) override {
        ++measured;
        if (!line.empty() && line[0] == '?') return std::nullopt;
        TextMetrics m{static_cast<double>(line.size()) * pixels / 2, pixels * 0.8, pixels * 0.2};
        m.ink_left = overhang;
        return m;
    }
};

// Builds a small menu with the title as item 0 and the icon as item 1, indices the tests below
// rely on. Subimage -1 marks the icon as animated, so its picture follows from the frame number,
// the one thing that differs between menu(0) and menu(4).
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
    // A CR or LF on its own is dropped and does not break the line, so the three letters join.
    EXPECT_EQ(text_lines("a\nb\rc"), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(text_lines(""), (std::vector<std::string>{""}));
    // A break at the end opens one more, empty line, and an empty text still gives one line, so
    // the result is not empty in either case.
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
    // Each line becomes an item of its own, placed lower by the line advance of its font role and
    // keeping the alignment of the command.
    EXPECT_EQ(items[1].y, 100 + art::font_role(2).line_advance);
    EXPECT_EQ(items[1].align, Align::left);
}

TEST(FrameView, TheIconsFrameCountsButTheFrameNumberAlone) {
    // Frames 0 to 3 show the same icon frame; frame 4 the next.
    const ShownFrame first = shown_frame(menu(0));
    const ShownFrame third = shown_frame(menu(3));
    // The frame numbers differ, 0 against 3, but both give the same icon picture, so nothing needs
    // painting.
    EXPECT_EQ(frame_change(&first, third).kind, FrameChange::Kind::none);
    const ShownFrame fourth = shown_frame(menu(4));
    const FrameChange change = frame_change(&third, fourth);
    ASSERT_EQ(change.kind, FrameChange::Kind::items);
    EXPECT_TRUE(change.animation_only);
    ASSERT_EQ(change.changed.size(), 1u);
    // The entries in changed are indices into the items of the newer frame.
    EXPECT_EQ(fourth.items[change.changed[0]].image, "spr_icon");
    // A null pointer means no frame was shown before, so everything has to be painted.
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
    // Only the title is listed, as the icon shows the same picture in both frames.
    EXPECT_EQ(text.changed, std::vector<std::size_t>{0});

    // The icon has turned and also moved. An animation step promises that only the picture
    // changed, so this must not count as one.
    DrawList moved = menu(4);
    moved.commands[1].y = 460;
    const ShownFrame moved_frame = shown_frame(moved);
    EXPECT_FALSE(frame_change(&before, moved_frame).animation_only);

    DrawList fewer = menu(0);
    fewer.commands.pop_back();
    // With a different number of items the two lists cannot be compared one by one, so the whole
    // frame is painted.
    EXPECT_EQ(frame_change(&before, shown_frame(fewer)).kind, FrameChange::Kind::whole);

    OverlayView dialog;
    dialog.dialog = DialogView{"How many?", "10", true};
    const ShownFrame with_dialog = shown_frame(menu(0), dialog);
    EXPECT_EQ(frame_change(&before, with_dialog).kind, FrameChange::Kind::whole);
    OverlayView typed = dialog;
    // Even a single character typed into the dialog's field repaints the whole frame, though the
    // dialog was already open.
    typed.dialog->field = "1";
    const ShownFrame typed_frame = shown_frame(menu(0), typed);
    EXPECT_EQ(frame_change(&with_dialog, typed_frame).kind, FrameChange::Kind::whole);

    // The focus ring moved, came or went: the whole frame, even when the icon also turned.
    const ShownFrame on_training = shown_frame(menu(0), {}, across(600, 675));
    const ShownFrame on_record = shown_frame(menu(4), {}, across(675, 745));
    EXPECT_EQ(frame_change(&on_training, on_record).kind, FrameChange::Kind::whole);
    const ShownFrame ring_came = shown_frame(menu(4), {}, across(600, 675));
    EXPECT_EQ(frame_change(&before, ring_came).kind, FrameChange::Kind::whole);
    // With the same ring in both frames only the icon's turn is left, so a ring that stays put
    // does not prevent the cheaper repaint.
    EXPECT_TRUE(frame_change(&on_training, ring_came).animation_only);
}

// Another look is another frame: painted whole once, then idle as before,
// its texts in the look's own inks.
TEST(FrameView, ALookChangedRepaintsTheWholeFrameOnceWithItsInks) {
    const ShownFrame light = shown_frame(menu(0));
    art::set_theme(art::Theme::dark);
    const ShownFrame dark = shown_frame(menu(0));
    const ShownFrame dark_again = shown_frame(menu(0));
    art::set_theme(art::Theme::light);
    EXPECT_EQ(frame_change(&light, dark).kind, FrameChange::Kind::whole);
    EXPECT_EQ(frame_change(&dark, dark_again).kind, FrameChange::Kind::none);
    EXPECT_EQ(frame_change(&dark, shown_frame(menu(0))).kind, FrameChange::Kind::whole) << "and back";
    ASSERT_FALSE(dark.items.empty());
    ASSERT_FALSE(dark.items[0].is_image());
    EXPECT_EQ(light.items[0].ink, art::ink_black);
    EXPECT_EQ(dark.items[0].ink, art::palette(art::Theme::dark).ink_black);
}

TEST(FrameView, AnAnimationStepRepaintsTheImagesBoxesInsideTheWindow) {
    const ShownFrame third = shown_frame(menu(3));
    const ShownFrame fourth = shown_frame(menu(4));
    const Viewport v = fit_canvas(640, 960);
    const auto icon = image_box(v, fourth.items[1]);
    ASSERT_TRUE(icon);
    FixedMeasure fonts;
    const auto area = repaint_box(resolve_frame(v, third, fonts), resolve_frame(v, fourth, fonts),
                                  frame_change(&third, fourth));
    ASSERT_TRUE(area);
    EXPECT_EQ(*area, *icon) << "both frames of the icon have the same size and place, its pixels exactly";
    EXPECT_EQ(icon->x + icon->w / 2, 320);

    // An image partly outside the window is cut at its edge.
    DrawList low = menu(3);
    low.commands[1].y = 955;
    DrawList low_next = low;
    low_next.frame = 4;
    const ShownFrame a = shown_frame(low);
    const ShownFrame b = shown_frame(low_next);
    const auto cut = repaint_box(resolve_frame(v, a, fonts), resolve_frame(v, b, fonts), frame_change(&a, b));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->y + cut->h, 960);

    // An image the art lacks has no box: the whole frame then.
    FrameItem unknown;
    unknown.kind = DrawCommand::Kind::image;
    unknown.image = "spr_none";
    unknown.subimage = -1;
    EXPECT_FALSE(image_box(v, unknown));
}

// One rule for what both front ends paint again: the changed lines before
// and after with their ink and a margin, inside the window; the whole frame
// past half the canvas, at another viewport, or for a line of unknown size.
TEST(FrameView, AChangedLineRepaintsItsBoxesWithAMarginOrTheWholeFrame) {
    const Viewport v = fit_canvas(640, 960);
    const auto with_title = [](std::string title, double y = 230) {
        DrawList l = menu(0);
        l.commands[0].text = std::move(title);
        l.commands[0].y = y;
        return shown_frame(l);
    };
    FixedMeasure fonts;
    const auto box = [&](const ShownFrame& a, const ShownFrame& b, const Viewport& at) {
        return repaint_box(resolve_frame(v, a, fonts), resolve_frame(at, b, fonts), frame_change(&a, b));
    };
    const ShownFrame before = with_title("Record");
    const ShownFrame after = with_title("Trevlo Squats");
    const double size = after.items[0].size;
    ASSERT_GT(size, 0);
    const auto area = box(before, after, v);
    ASSERT_TRUE(area);
    // The longer line, centred on 320 from 230 down, and the margin.
    const double half = 13 * size / 4;
    EXPECT_EQ(area->x, static_cast<int>(std::floor(320 - half)) - repaint_margin);
    EXPECT_EQ(area->x + area->w, static_cast<int>(std::ceil(320 + half)) + repaint_margin);
    EXPECT_EQ(area->y, 230 - repaint_margin);
    EXPECT_EQ(area->y + area->h, static_cast<int>(std::ceil(230 + size)) + repaint_margin);

    // Ink past the line box is painted again too.
    FixedMeasure overhanging;
    overhanging.overhang = 9;
    const auto inked = repaint_box(resolve_frame(v, before, overhanging), resolve_frame(v, after, overhanging),
                                   frame_change(&before, after));
    ASSERT_TRUE(inked);
    EXPECT_EQ(inked->x, area->x - 9);

    EXPECT_FALSE(box(before, after, fit_canvas(700, 960))) << "another viewport";
    EXPECT_FALSE(box(before, with_title("?"), v)) << "a line of unknown size";
    const std::string long_title = "Trevlo Squats Trevlo";
    ASSERT_LT(static_cast<double>(long_title.size()) * size / 2, 632) << "fits the canvas";
    EXPECT_FALSE(box(with_title(long_title, 40), with_title(long_title, 900), v)) << "more than half the canvas";
    EXPECT_EQ(box(with_title("Record", 2000), with_title("Trevlo", 2000), v), PixelBox{})
        << "nothing that shows changed";
    const auto appear = box(with_title(""), with_title("Record"), v);
    const auto vanish = box(with_title("Record"), with_title(""), v);
    ASSERT_TRUE(appear);
    ASSERT_TRUE(vanish);
    EXPECT_EQ(*appear, *vanish) << "an empty line covers nothing";
    EXPECT_EQ(appear->w, static_cast<int>(std::ceil(320 + 6 * size / 4)) -
                             static_cast<int>(std::floor(320 - 6 * size / 4)) + 2 * repaint_margin);
}

// Each item resolved once for every renderer: a line's font size, weight
// and ink, an image's key, a picture's labels centred on their points, and
// a line too wide for the canvas shrunk from its left edge.
TEST(FrameView, ResolvesEachItemsFontInkKeyAndLabels) {
    DrawList l = menu(0);
    l.commands[0].colour = Colour::white;
    l.commands[0].role = 2;
    const ShownFrame frame = shown_frame(l);
    const art::FontRole role = art::font_role(2);
    EXPECT_EQ(frame.items[0].size, role.size);
    EXPECT_EQ(frame.items[0].bold, role.bold);
    EXPECT_EQ(frame.items[0].ink, art::ink_white);
    EXPECT_EQ(frame.items[1].key, image_key("spr_icon", frame.items[1].subimage));

    const Viewport v = fit_canvas(1280, 1920);
    FixedMeasure fonts;
    const ResolvedFrame r = resolve_frame(v, frame, fonts);
    ASSERT_EQ(r.items.size(), 2u);
    const PlacedText& t = r.items[0].text;
    EXPECT_EQ(t.size, role.size * 2);
    EXPECT_EQ(t.x, 640);
    EXPECT_EQ(t.align, Align::center);
    EXPECT_EQ(t.baseline, 230 * 2 + t.size * 0.8);
    EXPECT_FALSE(t.shrunk);
    EXPECT_EQ(r.items[1].key, frame.items[1].key);
    EXPECT_EQ(r.items[1].box, *image_box(v, frame.items[1]));

    // A label: its line box centred on its point, the baseline below the middle by half of ascent less descent.
    const art::Label label{"OK", 50, 20, 30, true, art::ink_white};
    const PlacedText placed = place_label(label, 2, TextMetrics{60, 48, 12});
    EXPECT_EQ(placed.x, 100);
    EXPECT_EQ(placed.align, Align::center);
    EXPECT_EQ(placed.baseline, 40 + 18);
    EXPECT_EQ(placed.line, (PixelBox{70, 10, 60, 60}));
    EXPECT_EQ(placed.size, 60);

    // A line twice the canvas's width: drawn at half size, kept inside the canvas.
    FrameItem wide = frame.items[0];
    wide.align = Align::left;
    wide.x = 100;
    const PlacedText shrunk = place_line(v, wide, TextMetrics{2 * (640 - 8) * 2, 40, 10});
    EXPECT_TRUE(shrunk.shrunk);
    EXPECT_DOUBLE_EQ(shrunk.shrink, 0.5);
    EXPECT_EQ(shrunk.x, 1280 - 1264);
    EXPECT_EQ(shrunk.align, Align::left);
    EXPECT_EQ(shrunk.baseline, 230 * 2 + 40 * 0.5);
}

TEST(FrameView, ALineTooWideShrinksToTheCanvasAndStaysInside) {
    const Viewport v = fit_canvas(1280, 960);  // 2x canvas at scale 1, bars each side
    FrameItem line;
    line.x = 320;
    line.y = 100;
    const FittedLine narrow = fit_line(v, line, 200, 30);
    // A line of 200 pixels centred on 320 starts at 220 and keeps its size. The canvas does not
    // fill this wide window, so v.left has to be added for the bar.
    EXPECT_FALSE(narrow.shrunk);
    EXPECT_EQ(narrow.box, (PixelBox{v.left + 220, 100, 200, 30}));

    const FittedLine wide = fit_line(v, line, 1264, 40);
    EXPECT_TRUE(wide.shrunk);
    // The canvas is 640 pixels wide here, and 4 are kept free on each side, which leaves 632. That
    // is half of 1264, so the height is halved too, from 40 to 20.
    EXPECT_EQ(wide.box.w, 632);
    EXPECT_EQ(wide.box.h, 20);
    EXPECT_EQ(wide.box.x, v.left + 4);

    // A left-aligned line near the right edge is pulled back inside.
    line.align = Align::left;
    line.x = 500;
    const FittedLine pulled = fit_line(v, line, 1000, 40);
    EXPECT_TRUE(pulled.shrunk);
    // A left-aligned line starting at 500 would run past the right side even after shrinking, so
    // its box is moved left until it ends on the canvas's edge.
    EXPECT_EQ(pulled.box.x + pulled.box.w, v.left + v.canvas_pixel_width());
}

TEST(FrameView, TheNextAnimationFrameIsCountedFromTheList) {
    // The icon holds each of its frames for four frames.
    EXPECT_EQ(frames_to_next_animation(menu(0)), 4u);
    EXPECT_EQ(frames_to_next_animation(menu(3)), 1u);
    DrawList still = menu(0);
    still.commands[1].subimage = 0;
    // With a fixed subimage nothing is animated, and the result is empty, not zero.
    EXPECT_FALSE(frames_to_next_animation(still));
}

TEST(FrameView, StillAnimationsStandAtTheirFirstFrameAndNoneFallsDue) {
    set_animations_still(true);
    EXPECT_FALSE(frames_to_next_animation(menu(3)));
    const std::vector<FrameItem> items = frame_items(menu(7));
    set_animations_still(false);
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[1].subimage, 0) << "the icon at its first frame, whatever the frame number";
    EXPECT_EQ(frame_items(menu(7))[1].subimage, 1) << "moving again: frame 7 of frames held four each";
}

TEST(FrameView, TheNextChangeIsTheNearerOfTheNextAnimationFrameAndTheNextTimer) {
    DrawList still = menu(0);
    still.commands[1].subimage = 0;
    // Both numbers count frames. In menu(0) the icon turns in 4 frames, so a timer in 2 wins and
    // one in 30 loses. Without animation the timer decides alone, and with neither there is no
    // next change to wait for.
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
    // The second shape of this picture is its plate. The ring follows the plate and not the
    // picture's outer bounds, which may be larger.
    const art::Shape& plate = p->shapes[1];
    // The ring's outer edge lies a gap and a ring's width away from the plate. The corner radius
    // grows by the same amount, so the gap stays even around the corners.
    const double out = ring_gap + ring_width;
    const RingShape ring = focus_ring_shape(frame, across(800, 900));
    // The image is placed by its centre, so half the picture's width is taken off to reach its
    // left edge before the plate's own offset is added.
    EXPECT_DOUBLE_EQ(ring.x0, 320 - p->width / 2.0 + plate.x0 - out);
    EXPECT_DOUBLE_EQ(ring.x1, 320 - p->width / 2.0 + plate.x1 + out);
    EXPECT_DOUBLE_EQ(ring.y0, 850 - p->height / 2.0 + plate.y0 - out);
    EXPECT_DOUBLE_EQ(ring.radius, plate.radius + out);
    EXPECT_GT(ring.x0, 0) << "not on the canvas's edge, as the band is";
    // A band with no button: the band itself, held inside the canvas.
    const RingShape bare = focus_ring_shape(frame, across(100, 200));
    // The image at 850 lies outside this band, so the band's own edges are used. Its height grows
    // by the full distance, but its sides are held at ring_margin because the band already spans
    // the canvas. The corner radius starts from 8.
    EXPECT_EQ(bare, (RingShape{ring_margin, 100 - out, canvas_width - ring_margin, 200 + out, 8 + out}));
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

// A picture's label too wide for the room about its point is drawn at the
// largest whole-pixel size that fits; one that fits, or cannot be measured,
// stays as it is.
TEST(FittedLabel, ShrinksOnlyAWordTooWideForItsPicture) {
    struct Case {
        std::string text;
        double x;
        double scale;
        double size;
    };
    // A picture 100 wide: the room is twice the distance to the nearer edge, less 4 each side.
    const std::vector<Case> cases = {
        {"abcd", 50, 1, 20},           // 40 of 92
        {"abcdefghijkl", 50, 1, 15},   // 120 of 92: 15 px gives 90
        {"abcdefghijkl", 50, 2, 15},   // 240 of 184: 30 px gives 180
        {"abcd", 20, 1, 16},           // 40 of 32, the point near the left edge
        {"abcd", 84, 1, 12},           // 40 of 24, the point near the right edge
        {"?abcdefghijkl", 50, 1, 20},  // cannot be measured
    };
    for (const Case& c : cases) {
        FixedMeasure m;
        const art::Label label{c.text, c.x, 30, 20, true, {}};
        const art::Label fitted = fitted_label(label, 100, c.scale, m);
        EXPECT_DOUBLE_EQ(fitted.size, c.size) << c.text << " at " << c.x << " x" << c.scale;
        EXPECT_EQ(fitted.text, label.text);
        EXPECT_EQ(fitted.x, label.x);
    }
}

}  // namespace
}  // namespace trevlo
