/*
 * Opens the reset confirmation from the settings screen and checks what it draws, when it starts
 * to take answers, and what each answer leaves behind. Confirming deletes the save file and
 * declining keeps it, yet both restart into the main menu with the same events, so the tests look
 * at the file or at values read from it to tell the two apart. An answer counts from the fifteenth
 * frame after opening; earlier taps only click. Several tests go on into the settings, training or
 * record screens to see the outcome there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/datetime.h"
#include "settings/settings_room.h"
#include "support/taps.h"

namespace trevlo::test {
namespace {

// The confirmation on `file`, armed and left up a while longer.
void armed_confirmation(TestApp& app, const std::string& file) {
    // The final events() call empties the event list, so that a test sees just what its own tap
    // causes. The order matters: the confirmation has to be open before it can be armed.
    enter_settings(app, file);
    open_reset(app);
    app.arm().frames(45).events();
}

TEST(ResetScreen, DrawsTheQuestionBetweenTitleAndTheTwoImages) {
    TestApp app;
    enter_settings(app, full_file());
    open_reset(app);
    // Fields not set below keep their defaults, and the list is in drawing order. The same list is
    // expected before and after arming, so the screen gives no sign of when it starts to take
    // answers.
    std::vector<DrawCommand> expected(4);
    expected[0].kind = DrawCommand::Kind::text;
    expected[0].x = 320;
    expected[0].y = 230;
    expected[0].role = 0;
    expected[0].text = "Trevlo Squats";
    expected[1].kind = DrawCommand::Kind::text;
    expected[1].x = 320;
    expected[1].y = 380;
    expected[1].role = 2;
    expected[1].align = Align::center;
    expected[1].colour = Colour::black;
    expected[1].text = std::string("Are You Sure ") + '\r' + '\n' + "You Want To Reset Everything?";
    expected[2].kind = DrawCommand::Kind::image;
    expected[2].x = 320;
    expected[2].y = 750;
    expected[2].image = "spr_reset_everthing";
    expected[3].kind = DrawCommand::Kind::image;
    expected[3].x = 320;
    expected[3].y = 850;
    expected[3].image = "spr_main_menu";
    EXPECT_EQ(app.screen(), expected);
    app.arm();
    EXPECT_EQ(app.screen(), expected);
}

class ResetBands : public TapTable {};

TEST_P(ResetBands, StrictLimitsHoweverLongTheQuestionIsUp) {
    const Tap& c = GetParam();
    TestApp app;
    armed_confirmation(app, full_file());
    const auto events = touch(app, c);
    if (c.does == "nothing") {
        // The click is reported even where the tap has no effect.
        EXPECT_EQ(events, std::vector<std::string>{"click"});
        EXPECT_EQ(app.screen_kind(), "reset_control");
        EXPECT_EQ(app.file_text(), full_file());
    } else {
        EXPECT_EQ(events, (std::vector<std::string>{"click", "restart", "room rm_start", "keep-awake"}));
        EXPECT_EQ(app.screen_kind(), "start_control");
        // The events and the room are the same for both answers, so the file alone decides here:
        // gone after confirm, unchanged after decline.
        if (c.does == "confirm") {
            EXPECT_FALSE(file_exists(app.save_path()));
        } else {
            // Fails for a misspelt outcome in the table, which would otherwise pass as a decline.
            EXPECT_EQ(c.does, "decline");
            EXPECT_EQ(app.file_text(), full_file());
        }
    }
}

// The limits themselves belong to no band: 700, 800 and 900 do nothing, while 701 to 799 confirms
// and 801 to 899 declines. The rows at x 0 and 639 show that the bands span the full width.
INSTANTIATE_TEST_SUITE_P(Edges, ResetBands,
                         testing::ValuesIn(after(0, {{320, 230, "nothing"},
                                                     {320, 380, "nothing"},
                                                     {320, 650, "nothing"},
                                                     {320, 700, "nothing"},
                                                     {320, 701, "confirm"},
                                                     {0, 750, "confirm"},
                                                     {639, 799, "confirm"},
                                                     {320, 800, "nothing"},
                                                     {0, 801, "decline"},
                                                     {639, 850, "decline"},
                                                     {320, 899, "decline"},
                                                     {320, 900, "nothing"},
                                                     {320, 950, "nothing"}})),
                         tap_name);

// The second tap of a double tap, up to the fourteenth frame after the first,
// finds the confirmation unarmed.
TEST(ResetArming, TapsWithinFifteenFramesOfOpeningOnlyClick) {
    // The tap takes the frame after the gap, so a gap of 13 lands on the fourteenth frame, the
    // last that must be refused. Both answers are tried, each on a fresh app.
    for (int gap = 0; gap <= 13; ++gap) {
        for (const double y : {750.0, 850.0}) {
            SCOPED_TRACE("gap " + std::to_string(gap) + ", y " + std::to_string(y));
            TestApp app;
            enter_settings(app, full_file());
            open_reset(app);
            app.frames(gap).events();
            app.tap(320, y);
            EXPECT_EQ(app.events(), std::vector<std::string>{"click"});
            EXPECT_EQ(app.screen_kind(), "reset_control");
            EXPECT_EQ(app.file_text(), full_file());
        }
    }
}

TEST(ResetArming, TheFifteenthFrameAfterOpeningConfirms) {
    TestApp app;
    enter_settings(app, full_file());
    open_reset(app);
    // One frame more than the longest gap above: 14 frames pass and the tap falls on the
    // fifteenth.
    app.frames(14);
    app.tap(320, 750);
    EXPECT_FALSE(file_exists(app.save_path()));
    EXPECT_EQ(app.runtime.room(), Room::rm_start);
}

TEST(ResetArming, ADoubleTapOnTheResetButtonErasesNothing) {
    TestApp app;
    enter_settings(app, full_file());
    app.events();
    open_reset(app);
    // The reset button lies inside the confirm band, so both taps hit the same spot. The 60 frames
    // run well past the arming point, to show that the early tap is not kept and acted on later.
    app.tap(320, 750).frames(60);
    EXPECT_EQ(app.events(), (std::vector<std::string>{"click", "click"}));
    EXPECT_EQ(app.file_text(), full_file());
    EXPECT_EQ(app.screen_kind(), "reset_control");
}

TEST(ResetDecline, KeepsEveryStoredValueAndLandsOnTheMainMenu) {
    TestApp app;
    armed_confirmation(app, full_file());
    app.tap(320, 850).frames(1);
    EXPECT_EQ(app.file_text(), full_file());
    EXPECT_EQ(app.runtime.room(), Room::rm_start);
    EXPECT_EQ(app.screen_kind(), "start_control");
    EXPECT_EQ(app.runtime.count("setting_control"), 0u);
    EXPECT_EQ(app.runtime.count("reset_control"), 0u);
    EXPECT_TRUE(app.shows_image("spr_setting"));
    // This value and the progress code below come from full_file, so the restart has read the kept
    // file again.
    EXPECT_EQ(app.runtime.state.nextworkout, 20515.5);
    EXPECT_EQ(app.runtime.state.title, "Squats");

    // The stored code is still the one the settings screen shows next.
    app.arm().tap(320, 850);
    EXPECT_EQ(app.runtime.state.progress, 532);
}

TEST(ResetConfirm, DeletesTheFileAndRestartsAsAtAFirstRun) {
    TestApp app;
    armed_confirmation(app, full_file());
    // Taken before the tap, because with Nextworkout gone the next training time must fall back to
    // the moment of the reset. The comparison is exact, so the test clock must read the same
    // during the restart.
    const double reset_at = app.clock.now();
    testing::internal::CaptureStderr();
    app.tap(320, 750);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(file_exists(app.save_path()));
    EXPECT_EQ(app.runtime.room(), Room::rm_start);
    EXPECT_EQ(app.screen_kind(), "start_control");
    EXPECT_EQ(app.runtime.count("reset_control"), 0u);
    EXPECT_EQ(app.runtime.state.nextworkout, reset_at);

    // Every key now reads as missing, so as its default.
    const std::vector<std::pair<std::string, std::string>> keys{
        {"save1", "Firsttime"}, {"save1", "Progress"},    {"save1", "Total"},
        {"save1", "Day"},       {"save1", "Nextworkout"}, {"Date", "0"},
        {"Date", "2"},          {"Dailytotal", "0"},      {"Dailytotal", "2"}};
    // Neither -7 nor "missing" occurs in full_file, so getting the fallback back proves that the
    // key is absent, both as a number and as text.
    for (const auto& [section, key] : keys) {
        EXPECT_EQ(app.stored_int(section, key, -7), -7) << section << " " << key;
        EXPECT_EQ(app.stored_text(section, key, "missing"), "missing") << section << " " << key;
    }

    // The settings screen shows code 111 again.
    app.arm().tap(320, 850);
    EXPECT_EQ(app.runtime.state.progress, 111);
    EXPECT_EQ(button_subimages(app), subimages_for(1, 1));
}

// Answers the reset with a tap at y, then opens the training overview from the main menu.
void answer_then_train(TestApp& app, double y) {
    // A y of 750 confirms and 850 declines. The events are emptied after the answer, so dialogs
    // counted later come from the training overview. A failed ASSERT here leaves this helper only;
    // the calling test still runs on.
    armed_confirmation(app, full_file());
    app.tap(320, y).arm();
    app.events();
    app.tap(320, 640);
    ASSERT_EQ(app.screen_kind(), "training_control");
}

TEST(ResetConfirm, TheTrainingOverviewAsksTheFirstRunQuestionAgainAt111) {
    TestApp app;
    answer_then_train(app, 750);
    EXPECT_EQ(app.events_like("dialog ").size(), 1u);
    EXPECT_TRUE(app.dialogs.has_open_input());
    EXPECT_EQ(app.runtime.state.firsttime, 1);
    EXPECT_EQ(app.runtime.state.progress, 111);
    EXPECT_EQ(app.runtime.state.total, 0);
    EXPECT_EQ(app.runtime.state.daysfollowed, 0);
    EXPECT_EQ(app.runtime.state.level, 1);
    // These sets belong to code 111: level 1, day 1, difficulty 1.
    EXPECT_EQ((std::vector<std::int64_t>{app.runtime.state.set1, app.runtime.state.set2, app.runtime.state.set3,
                                         app.runtime.state.set4, app.runtime.state.set5}),
              (std::vector<std::int64_t>{5, 3, 3, 3, 5}));
}

TEST(ResetDecline, TheTrainingOverviewKeepsTheStoredState) {
    TestApp app;
    answer_then_train(app, 850);
    // The stored Firsttime is 0, so the first-run question must stay away.
    EXPECT_TRUE(app.events_like("dialog ").empty());
    EXPECT_FALSE(app.dialogs.has_open_input());
    EXPECT_EQ(app.runtime.state.firsttime, 0);
    EXPECT_EQ(app.runtime.state.progress, 532);
    EXPECT_EQ(app.runtime.state.total, 1234);
    EXPECT_EQ(app.runtime.state.daysfollowed, 3);
}

TEST(ResetConfirm, TheRecordPagesShowNothingStored) {
    TestApp app;
    armed_confirmation(app, full_file());
    app.tap(320, 750).arm();
    app.tap(320, 710).arm();
    ASSERT_EQ(app.screen_kind(), "record_control");
    EXPECT_EQ(app.runtime.state.total, 0);
    EXPECT_EQ(app.runtime.state.daysfollowed, 0);
    EXPECT_TRUE(app.shows_text(date_text(app.clock.now())));
    // This and the next two texts are the first date, the first count and the total of full_file;
    // finding one would mean that old data outlived the reset.
    EXPECT_FALSE(app.shows_text("1/2/2026"));
    EXPECT_FALSE(app.shows_text("125"));
    EXPECT_FALSE(app.shows_text("1234"));
}

TEST(ResetConfirm, WithoutAFileStillRestartsAndReportsNothing) {
    TestApp app;
    armed_confirmation(app, "");
    // Makes sure there is nothing to delete, so that the tap tests a removal that finds no file.
    // It must print no error and still restart as usual.
    ASSERT_FALSE(file_exists(app.save_path()));
    testing::internal::CaptureStderr();
    app.tap(320, 750);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(app.events(), (std::vector<std::string>{"click", "restart", "room rm_start", "keep-awake"}));
    EXPECT_FALSE(file_exists(app.save_path()));
}

}  // namespace
}  // namespace trevlo::test
