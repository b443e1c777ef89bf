// Telling an unchanged frame from a changed one, and an animation step from
// any other change.
#include <gtest/gtest.h>

#include "frontend/desktop/frame_change.h"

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

TEST(DesktopFrameChange, TheIconsFrameCountsButTheFrameNumberAlone) {
    // Frames 0 to 3 show the same icon frame; frame 4 the next.
    EXPECT_EQ(shown_frame(menu(0), {}), shown_frame(menu(3), {}));
    EXPECT_NE(shown_frame(menu(3), {}), shown_frame(menu(4), {}));
    const ShownFrame third = shown_frame(menu(3), {});
    const ShownFrame fourth = shown_frame(menu(4), {});
    const auto changes = animation_changes(third, fourth);
    ASSERT_TRUE(changes);
    ASSERT_EQ(changes->size(), 1u);
    EXPECT_EQ(fourth.commands[(*changes)[0]].image, "spr_icon");
}

TEST(DesktopFrameChange, AnyOtherChangeNeedsTheWholeFrame) {
    const ShownFrame before = shown_frame(menu(0), {});
    DrawList text_changed = menu(0);
    text_changed.commands[0].text = "Record";
    EXPECT_FALSE(animation_changes(before, shown_frame(text_changed, {})));
    DrawList moved = menu(4);
    moved.commands[1].y = 460;
    EXPECT_FALSE(animation_changes(before, shown_frame(moved, {})));
    DrawList fewer = menu(0);
    fewer.commands.pop_back();
    EXPECT_FALSE(animation_changes(before, shown_frame(fewer, {})));
    OverlayView dialog;
    dialog.dialog = DialogView{"How many?", "10", true};
    EXPECT_FALSE(animation_changes(before, shown_frame(menu(0), dialog)));
    OverlayView typed = dialog;
    typed.dialog->field = "1";
    EXPECT_NE(shown_frame(menu(0), dialog), shown_frame(menu(0), typed));
    // The focus ring moved, came or went: the whole frame, even when the icon also turned.
    const ShownFrame on_training = shown_frame(menu(0), {}, across(600, 675));
    EXPECT_NE(on_training, shown_frame(menu(0), {}, across(675, 745)));
    EXPECT_FALSE(animation_changes(on_training, shown_frame(menu(4), {}, across(675, 745))));
    EXPECT_FALSE(animation_changes(before, shown_frame(menu(4), {}, across(600, 675))));
    EXPECT_TRUE(animation_changes(on_training, shown_frame(menu(4), {}, across(600, 675))));
}

}  // namespace
}  // namespace trevlo
