/*
 * Drives the settings screen by taps and checks the three-digit progress code, its copy in the
 * save file, and the picture that shows it. The hundreds digit is the level, the tens digit the
 * day and the last digit the difficulty; a button replaces the level or the difficulty and leaves
 * the day alone. Tests often delete or overwrite the file after the screen has read it, so that a
 * value found there later must come from the tap. The rest covers the edges of the tap bands, the
 * two ways out, and codes for which no buttons are drawn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "settings/settings_room.h"
#include "support/taps.h"

namespace trevlo::test {
namespace {

// Goes through all 8 * 3 * 3 = 72 codes with each of the 11 buttons, 792 taps in all. Each tap
// gets its own app and file, so no result depends on an earlier one.
TEST(SettingsButtons, EveryCodeWithEveryButtonReplacesOneDigit) {
    for (int level = 1; level <= 8; ++level) {
        for (int day = 1; day <= 3; ++day) {
            for (int difficulty = 1; difficulty <= 3; ++difficulty) {
                const std::int64_t code = level * 100 + day * 10 + difficulty;
                for (const auto& b : button_spots()) {
                    SCOPED_TRACE("code " + std::to_string(code) + ", " + b.image);
                    // A button carries one digit and the other comes from the current code: from
                    // 732, spr_5 gives 532 and spr_hard gives 733.
                    const int new_level = b.level ? b.value : level;
                    const int new_difficulty = b.level ? difficulty : b.value;
                    const std::int64_t expected = new_level * 100 + day * 10 + new_difficulty;

                    TestApp app;
                    enter_settings(app, progress_file(code));
                    ASSERT_EQ(app.runtime.state.progress, code);
                    // Checks the picture before the tap, so that the same check afterwards shows a
                    // change made by the button.
                    ASSERT_EQ(button_subimages(app), subimages_for(level, difficulty));
                    app.events();
                    // Only a write brings the file back, also when the code stays.
                    std::filesystem::remove(app.save_path());
                    // The first frame of the room already takes taps.
                    app.tap(b.x, b.y);
                    EXPECT_EQ(app.runtime.state.progress, expected);
                    EXPECT_EQ(app.stored_int("save1", "Progress", -1), expected);
                    // The value must be in the file as soon as the tap is done, not held back for
                    // a later save.
                    EXPECT_FALSE(app.store.has_unsaved_writes());
                    EXPECT_EQ(button_subimages(app), subimages_for(new_level, new_difficulty));
                    EXPECT_EQ(app.events(), std::vector<std::string>{"click"});
                    EXPECT_EQ(app.screen_kind(), "setting_control");
                }
            }
        }
    }
}

// Each step starts from the code the step before left, as in 132 to 532 to 533. A button that
// worked from the code first loaded would lose the earlier change: the second step would give 133.
TEST(SettingsButtons, ChainedChangesKeepTheDayDigit) {
    struct Step {
        double x;
        double y;
        // The full code expected after this tap, in the state and in the file alike.
        std::int64_t code;
    };
    const std::vector<std::pair<std::int64_t, std::vector<Step>>> runs{
        {132, {{358, 600, 532}, {500, 430, 533}}},
        {833, {{140, 430, 831}, {90, 600, 131}}},
        {111, {{556, 600, 811}, {500, 430, 813}, {320, 430, 812}, {291, 600, 412}}},
    };
    for (const auto& [start, steps] : runs) {
        TestApp app;
        enter_settings(app, progress_file(start));
        for (const auto& s : steps) {
            app.tap(s.x, s.y);
            EXPECT_EQ(app.runtime.state.progress, s.code) << start;
            EXPECT_EQ(app.stored_int("save1", "Progress", -1), s.code) << start;
        }
    }
}

TEST(SettingsButtons, WithoutAFileTheScreenStartsAt111) {
    TestApp app;
    enter_settings(app, "");
    EXPECT_EQ(app.runtime.state.progress, 111);
    EXPECT_EQ(button_subimages(app), subimages_for(1, 1));
    // Showing the default must not store it. The file first appears with the tap below, which
    // turns 111 into 112.
    EXPECT_FALSE(file_exists(app.save_path()));
    app.tap(320, 430);
    EXPECT_EQ(app.stored_int("save1", "Progress", -1), 112);
}

TEST(SettingsButtons, TheCurrentChoiceIsWrittenAgainAndKeepsTheOtherKeys) {
    TestApp app;
    enter_settings(app, full_file());
    ASSERT_EQ(app.runtime.state.progress, 532);
    // Kept to show that choosing the current value again leaves the picture as it was.
    const auto before = app.screen();

    // Stored behind the screen's back: the tap must write the code in force over it.
    write_file(app.save_path(), progress_file(111));
    // This is spr_normal, difficulty 2, which 532 already has. Skipping the write because nothing
    // changed would leave 111 in the file.
    app.tap(320, 430);
    EXPECT_EQ(app.runtime.state.progress, 532);
    EXPECT_EQ(app.stored_int("save1", "Progress", -1), 532);
    EXPECT_EQ(app.screen(), before);

    // The same check for the level row: 358, 600 is spr_5, the level in force, and the value can
    // only be found if the tap writes a new file.
    std::filesystem::remove(app.save_path());
    app.tap(358, 600);
    EXPECT_EQ(app.stored_int("save1", "Progress", -1), 532);

    // The first app's file has lost its other keys by now, so a second one starts from the full
    // file. Two writes of Progress must leave the totals and the log entries in place.
    TestApp kept;
    enter_settings(kept, full_file());
    kept.tap(320, 430).tap(358, 600);
    EXPECT_EQ(kept.stored_int("save1", "Progress", -1), 532);
    EXPECT_EQ(kept.stored_int("save1", "Firsttime", -1), 0);
    EXPECT_EQ(kept.stored_int("save1", "Total", -1), 1234);
    EXPECT_EQ(kept.stored_int("save1", "Day", -1), 3);
    EXPECT_EQ(kept.stored_text("Date", "2", "None"), "4/2/2026");
    EXPECT_EQ(kept.stored_int("Dailytotal", "1", -1), 198);
}

TEST(SettingsScreen, DrawsTitleHeadingsButtonsResetAndMainMenuTopToBottom) {
    TestApp app;
    enter_settings(app, progress_file(732));
    auto text = [](double x, double y, int role, Align align, std::string s) {
        return drawn_text_at(x, y, role, std::move(s), align);
    };
    auto image = [](std::string name, double x, double y, int sub) {
        return drawn_image_at(std::move(name), sub, x, y);
    };
    // The list is compared in order, so it fixes the drawing order as well as the positions. Code
    // 732 puts sub-image 0 on spr_7 and spr_normal and 1 on the other choices; the day digit 3
    // shows nowhere.
    const std::vector<DrawCommand> expected{
        text(320, 230, 0, Align::center, "Trevlo Squats"),
        text(230, 330, 2, Align::left, "Adjust Difficulty"),
        image("spr_easy", 140, 430, 1),
        image("spr_normal", 320, 430, 0),
        image("spr_hard", 500, 430, 1),
        text(230, 500, 2, Align::left, "Adjust Level"),
        image("spr_1", 90, 600, 1),
        image("spr_2", 157, 600, 1),
        image("spr_3", 224, 600, 1),
        image("spr_4", 291, 600, 1),
        image("spr_5", 358, 600, 1),
        image("spr_6", 424, 600, 1),
        image("spr_7", 490, 600, 0),
        image("spr_8", 556, 600, 1),
        image("spr_reset_everthing", 320, 750, 0),
        image("spr_main_menu", 320, 850, 0),
    };
    EXPECT_EQ(app.screen(), expected);
    app.frames(1);
    EXPECT_EQ(app.screen(), expected);
}

// At code 232 every band gives something told apart: a new code (the row's
// value), the main menu or the confirmation; the file is removed before the
// tap, so only a write brings it back.
class SettingsBands : public TapTable {};

// Each row of the table is one tap on a fresh app, and its outcome word picks the checks. One
// click is expected in all cases, including taps that hit no band.
TEST_P(SettingsBands, StrictLimits) {
    const Tap& c = GetParam();
    TestApp app;
    enter_settings(app, progress_file(232));
    app.frames(1);
    std::filesystem::remove(app.save_path());
    EXPECT_EQ(clicks_in(touch(app, c)), 1);
    if (c.does == "nothing") {
        EXPECT_EQ(app.screen_kind(), "setting_control");
        EXPECT_EQ(app.runtime.state.progress, 232);
        EXPECT_FALSE(file_exists(app.save_path()));
    } else if (c.does == "code") {
        EXPECT_EQ(app.screen_kind(), "setting_control");
        // On the bands of spr_normal and spr_2 the expected code is 232 again, so there the state
        // proves nothing and the stored value below does.
        EXPECT_EQ(app.runtime.state.progress, c.value);
        EXPECT_EQ(app.stored_int("save1", "Progress", -1), c.value);
    } else if (c.does == "main_menu") {
        EXPECT_EQ(app.runtime.room(), Room::rm_start);
        EXPECT_EQ(app.screen_kind(), "start_control");
        // Leaving must not save: the code was already stored when it was chosen, so the deleted
        // file stays away.
        EXPECT_FALSE(file_exists(app.save_path()));
    } else {
        // Catches an outcome word that none of the branches knows.
        EXPECT_EQ(c.does, "reset");
        // The confirmation replaces the settings screen inside the same room, so the room stays
        // and the screen kind changes.
        EXPECT_EQ(app.runtime.room(), Room::rm_setting);
        EXPECT_EQ(app.screen_kind(), "reset_control");
        EXPECT_EQ(app.runtime.count("setting_control"), 0u);
        EXPECT_FALSE(file_exists(app.save_path()));
    }
}

// Limits are exclusive, so each band is tried on its limit and one unit inside. Difficulty bands
// reach 80 to each side of the button's centre and 30 up and down: spr_easy at 140, 430 takes x 61
// to 219 and y 401 to 459, but not 60, 220, 400 or 460. Level bands reach 30 in each direction, so
// spr_7 at 490 takes 461 to 519. Moving a button means changing its rows here and its entry in
// button_spots together.
INSTANTIATE_TEST_SUITE_P(Edges, SettingsBands,
                         testing::ValuesIn(after(0,
                                                 {// Difficulty row, across x at y 430.
                                                  {60, 430, "nothing"},
                                                  {61, 430, "code", 231},
                                                  {219, 430, "code", 231},
                                                  {220, 430, "nothing"},
                                                  {230, 430, "nothing"},
                                                  {240, 430, "nothing"},
                                                  {241, 430, "code", 232},
                                                  {399, 430, "code", 232},
                                                  {400, 430, "nothing"},
                                                  {420, 430, "nothing"},
                                                  {421, 430, "code", 233},
                                                  {579, 430, "code", 233},
                                                  {580, 430, "nothing"},
                                                  // Difficulty row, its top and bottom.
                                                  {140, 400, "nothing"},
                                                  {140, 401, "code", 231},
                                                  {140, 459, "code", 231},
                                                  {140, 460, "nothing"},
                                                  {500, 400, "nothing"},
                                                  {500, 460, "nothing"},
                                                  // Level row, across x at y 600: bands 60 wide, gaps 7 then 6.
                                                  {60, 600, "nothing"},
                                                  {61, 600, "code", 132},
                                                  {119, 600, "code", 132},
                                                  {120, 600, "nothing"},
                                                  {123.5, 600, "nothing"},
                                                  {127, 600, "nothing"},
                                                  {128, 600, "code", 232},
                                                  {186, 600, "code", 232},
                                                  {187, 600, "nothing"},
                                                  {194, 600, "nothing"},
                                                  {195, 600, "code", 332},
                                                  {253, 600, "code", 332},
                                                  {254, 600, "nothing"},
                                                  {261, 600, "nothing"},
                                                  {262, 600, "code", 432},
                                                  {320, 600, "code", 432},
                                                  {321, 600, "nothing"},
                                                  {328, 600, "nothing"},
                                                  {329, 600, "code", 532},
                                                  {387, 600, "code", 532},
                                                  {388, 600, "nothing"},
                                                  {391, 600, "nothing"},
                                                  {394, 600, "nothing"},
                                                  {395, 600, "code", 632},
                                                  {453, 600, "code", 632},
                                                  {454, 600, "nothing"},
                                                  {460, 600, "nothing"},
                                                  {461, 600, "code", 732},
                                                  {519, 600, "code", 732},
                                                  {520, 600, "nothing"},
                                                  {526, 600, "nothing"},
                                                  {527, 600, "code", 832},
                                                  {585, 600, "code", 832},
                                                  {586, 600, "nothing"},
                                                  // Level row, its top and bottom.
                                                  {90, 570, "nothing"},
                                                  {90, 571, "code", 132},
                                                  {556, 629, "code", 832},
                                                  {556, 630, "nothing"},
                                                  // Between the rows and on the headings.
                                                  {320, 330, "nothing"},
                                                  {320, 500, "nothing"},
                                                  {320, 660, "nothing"},
                                                  // Reset and main menu, any x.
                                                  {320, 700, "nothing"},
                                                  {320, 701, "reset"},
                                                  {0, 750, "reset"},
                                                  {639, 799, "reset"},
                                                  {320, 800, "nothing"},
                                                  {0, 801, "main_menu"},
                                                  {639, 850, "main_menu"},
                                                  {320, 899, "main_menu"},
                                                  {320, 900, "nothing"},
                                                  {320, 950, "nothing"}})),
                         tap_name);

TEST(SettingsScreen, MainMenuBandLeavesNoSettingsScreenBehind) {
    TestApp app;
    enter_settings(app, progress_file(232));
    app.events();
    app.tap(320, 850);
    // Unlike the answers on the reset confirmation, this way out changes the room without a
    // restart event.
    EXPECT_EQ(app.events(), (std::vector<std::string>{"click", "room rm_start", "keep-awake"}));
    EXPECT_EQ(app.runtime.count("setting_control"), 0u);
    EXPECT_FALSE(app.shows_image("spr_easy"));
    // This image belongs to the main menu, so the new room is drawn as well as entered.
    EXPECT_TRUE(app.shows_image("spr_setting"));
}

TEST(SettingsScreen, ResetBandHandsTheRoomToTheConfirmation) {
    TestApp app;
    enter_settings(app, full_file());
    app.events();
    open_reset(app);
    // The same tap lies on the confirmation's confirm band, but cannot confirm.
    EXPECT_EQ(app.events(), std::vector<std::string>{"click"});
    EXPECT_EQ(app.runtime.count("setting_control"), 0u);
    EXPECT_EQ(app.runtime.count("reset_control"), 1u);
    EXPECT_TRUE(app.shows_text("Are You Sure \r\nYou Want To Reset Everything?"));
    EXPECT_FALSE(app.shows_text("Adjust Difficulty"));
    EXPECT_FALSE(app.shows_image("spr_easy"));
    EXPECT_EQ(app.file_text(), full_file());
}

// A damaged or hand-edited code: no buttons drawn, none acts, the way out works.
class CodeOutsideTheTable : public testing::TestWithParam<std::int64_t> {};

// The code is loaded as it stands, neither corrected nor replaced by 111, and the screen has to
// cope: headings, reset and main menu are drawn, the buttons are not.
TEST_P(CodeOutsideTheTable, DrawsNoButtonsAndChangesNothing) {
    const std::int64_t bad = GetParam();
    const std::string file = progress_file(bad);
    TestApp app;
    enter_settings(app, file);
    ASSERT_EQ(app.runtime.state.progress, bad);
    // button_subimages leaves out images that are not drawn, so an empty map means that none of
    // the eleven is on the screen.
    EXPECT_TRUE(button_subimages(app).empty());
    EXPECT_TRUE(app.shows_text("Trevlo Squats"));
    EXPECT_TRUE(app.shows_text("Adjust Difficulty"));
    EXPECT_TRUE(app.shows_text("Adjust Level"));
    EXPECT_TRUE(app.shows_image("spr_reset_everthing"));
    EXPECT_TRUE(app.shows_image("spr_main_menu"));
    app.events();
    // Taps the places where the buttons would be. The bands must be dead too, since replacing one
    // digit of such a code could store another bad one: 141 with level 5 would give 541.
    for (const auto& b : button_spots()) app.tap(b.x, b.y);
    // The taps did arrive: each clicks, though none changes the code.
    EXPECT_EQ(app.clicks(), button_spots().size());
    EXPECT_EQ(app.runtime.state.progress, bad);
    EXPECT_EQ(app.file_text(), file);
    EXPECT_EQ(app.screen_kind(), "setting_control");

    app.tap(320, 850);
    EXPECT_EQ(app.runtime.room(), Room::rm_start);

    // The first app has left for the main menu, so the other way out is tried on a second one.
    TestApp other;
    enter_settings(other, file);
    open_reset(other);
    EXPECT_EQ(other.screen_kind(), "reset_control");
}

// The codes miss the valid range in different places: 110 and 134 in the difficulty, 141 in the
// day, 911 in the level, 1111 by a fourth digit, -111 by its sign. The last value does not fit in
// 32 bits, so it would also show up a code cut short on loading.
INSTANTIATE_TEST_SUITE_P(Codes, CodeOutsideTheTable, testing::Values(0, 110, 134, 141, 911, 1111, -111, 100000000000),
                         [](const testing::TestParamInfo<std::int64_t>& tp) {
                             // A test name may not contain a minus sign, so -111 becomes minus111
                             // and stays distinct from a positive code. The negation would
                             // overflow for the smallest 64-bit value, so do not add that one
                             // here.
                             return (tp.param < 0 ? "minus" : "") + std::to_string(tp.param < 0 ? -tp.param : tp.param);
                         });

}  // namespace
}  // namespace trevlo::test
