/*
 * Plays through a training day after the overview: five set prompts with a rest countdown between
 * them, ending on the feedback screen. The tests tap or wait from screen to screen and follow
 * three things along the way: the set counter, the number on display and the total in the save
 * file. They also pin down the exact frame in which a rest ends, the delay before a fresh screen
 * accepts a touch, and the limits of the touch band.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "programme/programme_rules.h"
#include "support/fixture.h"
#include "support/names.h"
#include "support/taps.h"
#include "training_day.h"

namespace trevlo::test {
namespace {

// Code 611: five different set sizes, a first day (60 s rests).
constexpr std::array<std::int64_t, 5> sets_611{36, 43, 29, 20, 54};
// The countdown runs at 30 frames a second, which makes 1800 frames for a 60 second rest.
constexpr int rest_frames_611 = 60 * 30;

// Matches the whole text and role 1 together, so the same digits inside a longer text or in
// another role don't count.
bool shows_number(const TestApp& app, std::int64_t n) {
    return !app.drawn({.text = std::to_string(n), .role = 1}).empty();
}

// Bit i set: the rest after set i + 1 is skipped; clear: it runs out.
class WorkoutChain : public testing::TestWithParam<int> {};

// Five prompts and four rests make the nine screens. The test keeps its own running total and
// compares it with the file after each confirmed set.
TEST_P(WorkoutChain, RunsNineScreensAndAddsEachSetToTheStoredTotalAtOnce) {
    const int skipped = GetParam();
    TestApp app;
    seed_code(app, 611, "Total=1000\n");
    open_training(app);
    EXPECT_FALSE(app.runtime.workout_running()) << "the overview is no workout yet";
    app.tap(320, 750);
    std::int64_t stored = 1000;
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        // Sets are counted from 1 and the array from 0.
        const std::int64_t squats = sets_611[static_cast<std::size_t>(n - 1)];
        ASSERT_EQ(app.screen_kind(), "training_control_2");
        EXPECT_TRUE(app.runtime.workout_running());
        EXPECT_EQ(app.runtime.state.set, n);
        EXPECT_EQ(app.runtime.state.display, squats);
        EXPECT_TRUE(shows_number(app, squats));
        // This is the sum of the whole day's plan, known from the first prompt on, and not a count
        // of the squats done so far.
        EXPECT_EQ(app.runtime.state.dailytotal, 182);
        armed_tap_850(app);
        // Confirming a set raises the total in the file, while the one in memory still shows the
        // value before it. After set 1 memory has 1000 and the file 1036; after set 2 they have
        // 1036 and 1079.
        EXPECT_EQ(app.runtime.state.total, stored);
        stored += squats;
        EXPECT_EQ(app.stored_int("save1", "Total", 0), stored);
        if (n == 5) break;
        ASSERT_EQ(app.screen_kind(), "training_control_3");
        EXPECT_TRUE(app.runtime.workout_running());
        // The counter and the display move on as the rest begins, not when it ends, so during the
        // rest after set 1 they already stand at 2 and 43.
        EXPECT_EQ(app.runtime.state.set, n + 1);
        EXPECT_EQ(app.runtime.state.display, sets_611[static_cast<std::size_t>(n)]);
        // Bit n - 1 belongs to the rest after set n. A value of 5 has bits 0 and 2 set, so the
        // rests after sets 1 and 3 are skipped and the other two run out.
        if (skipped & (1 << (n - 1)))
            armed_tap_850(app);
        else
            app.frames(rest_frames_611);
    }
    EXPECT_EQ(app.screen_kind(), "training_control_4");
    EXPECT_EQ(app.runtime.count("training_control_2") + app.runtime.count("training_control_3"), 0u);
    EXPECT_FALSE(app.runtime.workout_running()) << "the day's feedback ends the workout";
    EXPECT_EQ(app.runtime.state.set, 5);
    EXPECT_EQ(app.stored_int("save1", "Total", 0), 1000 + 182);
    // The day's sum is also stored on its own, under key 0 of a separate section.
    EXPECT_EQ(app.stored_int("Dailytotal", "0", 0), 182);
}

// The end of the range is excluded, so this gives 0 to 15, all 16 ways to skip or wait out four
// rests. The value 5 is named skipped_1_3.
INSTANTIATE_TEST_SUITE_P(SkippedRests, WorkoutChain, testing::Range(0, 16), [](const testing::TestParamInfo<int>& row) {
    std::string name = "skipped";
    for (int n = 1; n <= 4; ++n)
        if (row.param & (1 << (n - 1))) name += "_" + std::to_string(n);
    return row.param == 0 ? std::string("none_skipped") : name;
});

TEST(Workout, TheStoredTotalHoldsAtItsLargestValue) {
    TestApp app;
    // Leaves room for 50 more squats. Set 1 takes 36 of them and set 2 would go 29 beyond the top,
    // so the total has to stop at the largest value and stay there for the last three sets.
    const std::int64_t near_top = std::numeric_limits<std::int64_t>::max() - 50;
    seed_code(app, 611, "Total=" + std::to_string(near_top) + "\n");
    train_day(open_training(app));
    EXPECT_EQ(app.stored_int("save1", "Total", 0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(app.runtime.state.total, std::numeric_limits<std::int64_t>::max());
}

TEST(Workout, ADayOnACodeOutsideTheTableTrainsTheFirstDayPlanWithMinuteRests) {
    TestApp app;
    seed_code(app, 134);
    open_training(app).tap(320, 750);
    EXPECT_EQ(app.runtime.state.display, 5);
    armed_tap_850(app);
    // A code outside the table has no rest of its own, yet the countdown starts at 60.
    EXPECT_TRUE(shows_number(app, 60));
    // After 1799 frames the rest is still on screen; the next one ends it.
    app.frames(rest_frames_611 - 1);
    EXPECT_EQ(app.screen_kind(), "training_control_3");
    app.frames(1);
    EXPECT_EQ(app.screen_kind(), "training_control_2");
}

// A code and the rest it must lead to, whether or not the code is in the table.
struct RestCase {
    Code code;
    int seconds;
};

class RestLength : public testing::TestWithParam<RestCase> {};

// Checks the number at both ends of its first second, then jumps to the last frame of the rest and
// steps over its end.
TEST_P(RestLength, CountsDownFromTheRestWithoutShowingZeroAndEndsAfterItsFrames) {
    const RestCase& c = GetParam();
    TestApp app;
    seed_code(app, c.code);
    armed_tap_850(open_training(app).tap(320, 750));
    ASSERT_EQ(app.screen_kind(), "training_control_3");
    EXPECT_TRUE(shows_number(app, c.seconds));
    app.frames(29);
    EXPECT_TRUE(shows_number(app, c.seconds));
    app.frames(1);
    EXPECT_TRUE(shows_number(app, c.seconds - 1));
    // 30 frames have passed, so this leaves exactly one. For 60 seconds, 30 + 1769 = 1799 of the
    // 1800 frames are done and the display stands at 1.
    app.frames(c.seconds * 30 - 31);
    EXPECT_TRUE(shows_number(app, 1));
    EXPECT_EQ(app.screen_kind(), "training_control_3");
    app.frames(1);
    EXPECT_EQ(app.screen_kind(), "training_control_2");
    // The prompt takes over in the frame in which the countdown would reach zero.
    EXPECT_FALSE(shows_number(app, 0));
    // rest_length answers for codes outside the table too: 134 gives 60, where rest_seconds gives
    // nothing.
    EXPECT_EQ(rest_length(c.code), c.seconds);
}

// Covers the three day digits at several levels, then 134 and 0, which fall back to the minute.
INSTANTIATE_TEST_SUITE_P(Codes, RestLength,
                         testing::Values(RestCase{111, 60}, RestCase{122, 90}, RestCase{523, 90}, RestCase{823, 90},
                                         RestCase{833, 120}, RestCase{134, 60}, RestCase{0, 60}),
                         [](const testing::TestParamInfo<RestCase>& row) {
                             return "code_" + std::to_string(row.param.code) + "_rests_" +
                                    std::to_string(row.param.seconds) + "_seconds";
                         });

TEST(Workout, ACountdownRunningOutInTheFrameOfASkipMakesOneSetPrompt) {
    TestApp app;
    seed_code(app, 611);
    armed_tap_850(open_training(app).tap(320, 750));
    // Leaves a single frame, so the tap below arrives in the frame in which the countdown also
    // runs out.
    app.frames(rest_frames_611 - 1);
    ASSERT_EQ(app.screen_kind(), "training_control_3");
    // Drops the earlier clicks, so that the count below is that of this one touch.
    app.events();
    app.tap(320, 850);
    EXPECT_EQ(app.runtime.count("training_control_2"), 1u);
    EXPECT_EQ(app.runtime.count("training_control_3"), 0u);
    EXPECT_EQ(app.clicks(), 1u);
    // The skip and the timeout together must not advance the day twice. The counter stands at 2
    // here and at 3 after the next confirmation, with 36 + 43 = 79 squats stored.
    EXPECT_EQ(app.runtime.state.set, 2);
    armed_tap_850(app);
    EXPECT_EQ(app.runtime.state.set, 3);
    EXPECT_EQ(app.runtime.count("training_control_3"), 1u);
    EXPECT_EQ(app.stored_int("save1", "Total", 0), 36 + 43);
}

// The rows are on training_control_2 (the set prompt) or training_control_3 (the rest countdown).
constexpr int set_prompt = 2;
constexpr int countdown = 3;

class WorkoutBands : public TapTable {};

TEST_P(WorkoutBands, ActOnlyWhenArmedInsideTheStrictBandAndAlwaysClickOnce) {
    const Tap& c = GetParam();
    TestApp app;
    seed_code(app, 611);
    open_training(app).tap(320, 750);
    // Rows for the countdown need set 1 confirmed first, since that is the way to a rest.
    if (c.on == countdown) armed_tap_850(app);
    const std::string before = app.screen_kind();
    const std::string after = c.on == set_prompt ? "training_control_3" : "training_control_2";
    const bool acts = c.does == "next";
    EXPECT_EQ(clicks_in(touch(app, c)), 1);
    EXPECT_EQ(app.screen_kind(), acts ? after : before);
    // The counter rises when a set is confirmed. It is therefore 2 for all countdown rows, whether
    // the touch skips the rest or not, and for prompt rows it is 2 only if the touch acted.
    EXPECT_EQ(app.runtime.state.set, 1 + (acts || c.on == countdown ? 1 : 0));
}

// The first two rows of both groups touch the middle of the band but come before the screen is
// armed. The others test the edges: exactly 800 and 900 do nothing, while half a unit inside them
// acts. An x of -900 or 5000 makes no difference.
INSTANTIATE_TEST_SUITE_P(Edges, WorkoutBands,
                         testing::ValuesIn(joined({on(set_prompt, {{320, 850, "nothing", 0, 0},
                                                                   {320, 850, "nothing", 0, 13},
                                                                   {320, 800, "nothing"},
                                                                   {320, 900, "nothing"},
                                                                   {320, 650, "nothing"},
                                                                   {320, 800.5, "next"},
                                                                   {-900, 899.5, "next"}}),
                                                   on(countdown, {{320, 850, "nothing", 0, 0},
                                                                  {320, 850, "nothing", 0, 13},
                                                                  {320, 800, "nothing"},
                                                                  {320, 900, "nothing"},
                                                                  {320, 800.5, "next"},
                                                                  {5000, 899.5, "next"}})})),
                         tap_name);

TEST(Workout, APromptAfterASkipOnTheFirstArmedFrameWaitsAgainBeforeItConfirms) {
    TestApp app;
    seed_code(app, 611);
    armed_tap_850(open_training(app).tap(320, 750));
    // Fourteen idle frames are enough for the rest to accept the touch.
    app.frames(14).tap(320, 850);
    ASSERT_EQ(app.screen_kind(), "training_control_2");
    // The new prompt starts its own wait. The last of these touches comes after 13 frames,
    // counting the first touch as one, and is still too early, so the stored total remains at 36.
    app.tap(320, 850).frames(12).tap(320, 850);
    EXPECT_EQ(app.screen_kind(), "training_control_2");
    EXPECT_EQ(app.stored_int("save1", "Total", 0), 36);
    armed_tap_850(app);
    EXPECT_EQ(app.screen_kind(), "training_control_3");
    EXPECT_EQ(app.stored_int("save1", "Total", 0), 36 + 43);
}

TEST(Workout, SetAndRestScreensDrawTheirWordsWithoutATitleLine) {
    TestApp app;
    seed_code(app, 611);
    open_training(app).tap(320, 750);
    // The full list is compared, so a title like the one on the overview would show up as an extra
    // entry. The number has role 1 and the words around it role 2.
    EXPECT_EQ(app.screen(), (std::vector<DrawCommand>{drawn_text(385, 2, "Please Complete"), drawn_text(450, 1, "36"),
                                                      drawn_text(630, 2, "Squats Now"), drawn_image("spr_done", 850)}));
    armed_tap_850(app);
    EXPECT_EQ(app.screen(),
              (std::vector<DrawCommand>{drawn_text(385, 2, "Now Rest For"), drawn_text(450, 1, "60"),
                                        drawn_text(630, 2, "Seconds"), drawn_image("spr_continue", 850)}));
}

}  // namespace
}  // namespace trevlo::test
