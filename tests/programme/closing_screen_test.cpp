#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/fixture.h"
#include "training_day.h"

namespace trevlo::test {
namespace {

// Trains a day of `code` and answers the feedback at `y`.
void reach_closing(TestApp& app, Code code, double y) {
    seed_code(app, code);
    train_day(open_training(app));
    app.arm().tap(320, y);
    app.events();
}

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
                     drawn_image("spr_upsell", 650), drawn_image("spr_fb", 750), drawn_image("spr_continue", 850)}}));

enum class Action { nothing, upsell, share, record };

struct ClosingTap {
    Code code;  // 122 just right: done; 131 too easy: level; 833 too easy: programme
    int wait;
    double y;
    Action action;
};

class ClosingBands : public testing::TestWithParam<ClosingTap> {};

TEST_P(ClosingBands, RunTheirControlOnlyWhenArmedAndAlwaysClickOnce) {
    const ClosingTap& c = GetParam();
    TestApp app;
    reach_closing(app, c.code, c.code == 122 ? 750 : 850);
    const std::string kind = app.screen_kind();
    app.frames(c.wait).tap(-20, c.y);
    const auto events = app.events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "click"), 1);
    const bool opened = std::count(events.begin(), events.end(), "open-url " + quote(app.runtime.settings.companion_url));
    EXPECT_EQ(opened, c.action == Action::upsell);
    EXPECT_EQ(app.runtime.count("Facebook_Init"), c.action == Action::share ? 1u : 0u);
    EXPECT_EQ(app.runtime.room(), c.action == Action::record ? Room::rm_record : Room::rm_training);
    if (c.action != Action::record) {
        EXPECT_EQ(app.screen_kind(), kind);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ClosingBands,
    testing::Values(ClosingTap{122, 0, 850, Action::nothing}, ClosingTap{122, 13, 750, Action::nothing},
                    ClosingTap{122, 15, 600, Action::nothing}, ClosingTap{122, 15, 650, Action::nothing},
                    ClosingTap{122, 15, 700, Action::nothing}, ClosingTap{122, 15, 700.5, Action::upsell},
                    ClosingTap{122, 15, 799.5, Action::upsell}, ClosingTap{122, 15, 800, Action::nothing},
                    ClosingTap{122, 15, 800.5, Action::record}, ClosingTap{122, 15, 899.5, Action::record},
                    ClosingTap{122, 15, 900, Action::nothing}, ClosingTap{131, 0, 750, Action::nothing},
                    ClosingTap{131, 15, 600, Action::nothing}, ClosingTap{131, 15, 600.5, Action::upsell},
                    ClosingTap{131, 15, 700, Action::nothing}, ClosingTap{131, 15, 750, Action::share},
                    ClosingTap{131, 15, 800, Action::nothing}, ClosingTap{131, 15, 850, Action::record},
                    ClosingTap{131, 15, 900, Action::nothing}, ClosingTap{833, 13, 850, Action::nothing},
                    ClosingTap{833, 15, 650, Action::upsell}, ClosingTap{833, 15, 750, Action::share},
                    ClosingTap{833, 15, 850, Action::record}));

TEST(ClosingScreen, TheUpsellLeavesTheScreenArmedAndContinueStillLeadsToTheRecord) {
    TestApp app;
    reach_closing(app, 122, 750);
    app.arm().tap(320, 750);
    EXPECT_EQ(app.screen_kind(), "training_control_5");
    app.tap(320, 850);
    EXPECT_EQ(app.runtime.room(), Room::rm_record);
    EXPECT_EQ(app.screen_kind(), "record_control");
}

TEST(ClosingScreen, EachShareMakesOnePosterAndContinueEndsThemBeforeAnyPost) {
    for (const Code code : {131, 833}) {
        SCOPED_TRACE(code);
        TestApp app;
        reach_closing(app, code, 850);
        app.arm().tap(320, 750).tap(320, 750);
        EXPECT_EQ(app.runtime.count("Facebook_Init"), 2u);
        app.frames(2);
        EXPECT_EQ(app.events_like("fb-login ").size(), 2u);
        app.social.set_status("authorised");
        app.tap(320, 850);
        EXPECT_EQ(app.runtime.count("Facebook_Init"), 0u);
        app.frames(90);
        EXPECT_TRUE(app.events_like("fb-graph ").empty());
        EXPECT_EQ(app.runtime.room(), Room::rm_record);
    }
}

TEST(ClosingScreen, ThePostAfterALevelNamesTheLevelJustTrained) {
    TestApp app;
    app.social.set_status("authorised");
    reach_closing(app, 231, 850);
    app.arm().tap(320, 750).frames(2);
    const auto posts = app.events_like("fb-graph ");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(posts[0].find("I have finished level 2. "), std::string::npos) << posts[0];
}

}  // namespace
}  // namespace trevlo::test
