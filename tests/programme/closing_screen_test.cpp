/*
 * Trains a day, answers the feedback and examines the closing screen that follows, whose kind
 * depends on the code trained and the answer given. One table compares what is drawn, a second
 * taps at and around the edges of the controls, and the remaining tests follow several taps in a
 * row. reach_closing is the common way in; after it a test has to arm the screen before a tap can
 * do more than click. Results are read from the recorded events, the current room and the number
 * of live instances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/fixture.h"
#include "support/names.h"
#include "support/taps.h"
#include "training_day.h"

namespace trevlo::test {
namespace {

// Trains a day of `code` and answers the feedback at `y`.
void reach_closing(TestApp& app, Code code, double y) {
    // The code goes into the save before training opens, because the overview takes the code to
    // train from there.
    seed_code(app, code);
    train_day(open_training(app));
    app.arm().tap(320, y);
    // The events so far are taken and dropped, so that the click of the feedback tap is not
    // counted among those of the test.
    app.events();
}

// answer_y picks the feedback answer: 750 is just right and 850 too easy.
struct ClosingCase {
    Code code;
    double answer_y;
    const char* kind;
    std::vector<DrawCommand> drawn;
};

class ClosingScreenDrawing : public testing::TestWithParam<ClosingCase> {};

TEST_P(ClosingScreenDrawing, DrawsTitleMessageAndControls) {
    const ClosingCase& c = GetParam();
    TestApp app;
    reach_closing(app, c.code, c.answer_y);
    EXPECT_EQ(app.screen_kind(), c.kind);
    EXPECT_EQ(app.screen(), c.drawn);
}

// Code and answer choose the screen: 122 just right ends a plain day, 131 and 733 too easy finish
// levels 1 and 7, their hundreds digit, and 833 too easy finishes the programme. The upsell sits
// at 750 on the plain screen but at 650 on the others, where 750 is the share button. Texts are
// compared exactly, including doubled and trailing spaces.
INSTANTIATE_TEST_SUITE_P(
    Screens, ClosingScreenDrawing,
    testing::Values(
        ClosingCase{122,
                    750,
                    "training_control_5",
                    {drawn_text(230, 0, "Trevlo Squats"),
                     drawn_text(350, 3,
                                "You're done for today!\r\n"
                                "Your feedback has been stored to adapt the program\r\n"
                                "to your preferences.\r\n"
                                "To SPEED UP your progress, download our COMPLETE\r\n"
                                "Leg Workout Mobile App."),
                     drawn_image("spr_upsell", 750), drawn_image("spr_continue", 850)}},
        ClosingCase{131,
                    850,
                    "training_control_6",
                    {drawn_text(230, 0, "Trevlo Squats"),
                     drawn_text(350, 3,
                                "Congratulations! \r\n"
                                "You've already completed Level 1 !\r\n"
                                "To SPEED  UP your progress, download our COMPLETE\r\n"
                                "Leg Workout Mobile App."),
                     drawn_image("spr_upsell", 650), drawn_image("spr_fb", 750), drawn_image("spr_continue", 850)}},
        ClosingCase{733,
                    850,
                    "training_control_6",
                    {drawn_text(230, 0, "Trevlo Squats"),
                     drawn_text(350, 3,
                                "Congratulations! \r\n"
                                "You've already completed Level 7 !\r\n"
                                "To SPEED  UP your progress, download our COMPLETE\r\n"
                                "Leg Workout Mobile App."),
                     drawn_image("spr_upsell", 650), drawn_image("spr_fb", 750), drawn_image("spr_continue", 850)}},
        ClosingCase{833,
                    850,
                    "training_control_7",
                    {drawn_text(230, 0, "Trevlo Squats"),
                     drawn_text(350, 3,
                                "Congratulations! \r\n"
                                "You have justed completed our 8 level program.\r\n"
                                "To continue training, download our COMPLETE\r\n"
                                "Leg Workout Mobile App."),
                     drawn_image("spr_upsell", 650), drawn_image("spr_fb", 750), drawn_image("spr_continue", 850)}}),
    [](const testing::TestParamInfo<ClosingCase>& row) {
        // Two rows share the kind training_control_6, so the code is added to keep the test names
        // unique.
        return std::string(row.param.kind) + "_code_" + std::to_string(row.param.code);
    });

// The rows are on the code trained: 122 just right: done; 131 too easy: level; 833 too easy: programme.
class ClosingBands : public TapTable {};

TEST_P(ClosingBands, RunTheirControlOnlyWhenArmedAndAlwaysClickOnce) {
    const Tap& c = GetParam();
    TestApp app;
    // 122 is answered just right and the other codes too easy, which gives each group of rows its
    // own kind of closing screen.
    reach_closing(app, c.on, c.on == 122 ? 750 : 850);
    const std::string kind = app.screen_kind();
    const auto events = touch(app, c);
    EXPECT_EQ(clicks_in(events), 1);
    // The count turns into a bool, so this tells whether the address was opened, not how often.
    const bool opened = std::count(events.begin(), events.end(),
                                   "open-url " + quote(app.runtime.settings.companion_url));
    EXPECT_EQ(opened, c.does == "upsell");
    // A share leaves one live Facebook_Init behind; the other taps must leave none.
    EXPECT_EQ(app.runtime.count("Facebook_Init"), c.does == "share" ? 1u : 0u);
    EXPECT_EQ(app.runtime.room(), c.does == "record" ? Room::rm_record : Room::rm_training);
    // Continue leaves for the record room. After any other tap, the upsell and share included, the
    // same closing screen must still be up.
    if (c.does != "record") {
        EXPECT_EQ(app.screen_kind(), kind);
    }
}

// Both limits of a band are outside it: 700.5 and 799.5 reach the upsell of code 122 while 700 and
// 800 do nothing. An x of -20 still hits, so the horizontal position is not checked. The rows
// ending in 0 or 13 touch a working height before the screen is armed and expect only the click.
INSTANTIATE_TEST_SUITE_P(
    Edges, ClosingBands,
    testing::ValuesIn(joined(
        {on(122, {{-20, 850, "nothing", 0, 0},
                  {-20, 750, "nothing", 0, 13},
                  {-20, 600, "nothing"},
                  {-20, 650, "nothing"},
                  {-20, 700, "nothing"},
                  {-20, 700.5, "upsell"},
                  {-20, 799.5, "upsell"},
                  {-20, 800, "nothing"},
                  {-20, 800.5, "record"},
                  {-20, 899.5, "record"},
                  {-20, 900, "nothing"}}),
         on(131, {{-20, 750, "nothing", 0, 0},
                  {-20, 600, "nothing"},
                  {-20, 600.5, "upsell"},
                  {-20, 700, "nothing"},
                  {-20, 750, "share"},
                  {-20, 800, "nothing"},
                  {-20, 850, "record"},
                  {-20, 900, "nothing"}}),
         on(833, {{-20, 850, "nothing", 0, 13}, {-20, 650, "upsell"}, {-20, 750, "share"}, {-20, 850, "record"}})})),
    tap_name);

TEST(ClosingScreen, TheUpsellLeavesTheScreenArmedAndContinueStillLeadsToTheRecord) {
    TestApp app;
    reach_closing(app, 122, 750);
    app.arm().tap(320, 750);
    EXPECT_EQ(app.screen_kind(), "training_control_5");
    // This tap comes without a new arm, so it fails if the upsell has disarmed the screen.
    app.tap(320, 850);
    EXPECT_EQ(app.runtime.room(), Room::rm_record);
    EXPECT_EQ(app.screen_kind(), "record_control");
}

// Posters wait for the login, so the order here matters: two shares ask for it, the status turns
// to authorised, and continue removes both before a further frame could let them post.
TEST(ClosingScreen, EachShareMakesOnePosterAndContinueEndsThemBeforeAnyPost) {
    for (const Code code : {131, 833}) {
        SCOPED_TRACE(code);
        TestApp app;
        reach_closing(app, code, 850);
        app.arm().tap(320, 750).tap(320, 750);
        EXPECT_EQ(app.runtime.count("Facebook_Init"), 2u);
        // Two frames are enough for each poster to send its login request.
        app.frames(2);
        EXPECT_EQ(app.events_like("fb-login ").size(), 2u);
        app.social.set_status("authorised");
        app.tap(320, 850);
        EXPECT_EQ(app.runtime.count("Facebook_Init"), 0u);
        // A poster that outlived the tap would now find itself authorised and have 90 frames in
        // which to post.
        app.frames(90);
        EXPECT_TRUE(app.events_like("fb-graph ").empty());
        EXPECT_EQ(app.runtime.room(), Room::rm_record);
    }
}

// Finishing 231 as too easy stores 311, yet the post must name level 2, the one trained, and not
// the level 3 that comes next.
TEST(ClosingScreen, ThePostAfterALevelNamesTheLevelJustTrained) {
    TestApp app;
    // Being authorised beforehand lets the post go out within the two frames after the tap.
    app.social.set_status("authorised");
    reach_closing(app, 231, 850);
    app.arm().tap(320, 750).frames(2);
    const auto posts = app.events_like("fb-graph ");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(posts[0].find("I have finished level 2. "), std::string::npos) << posts[0];
}

}  // namespace
}  // namespace trevlo::test
