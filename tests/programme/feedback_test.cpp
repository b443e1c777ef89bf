/*
 * Answers the question after a training day and checks which code is stored for the next one and
 * which closing screen appears. A table of transitions is run against the three answers, a second
 * table probes the touch limits of the answer buttons, and single tests cover the drawing, a code
 * missing from the table and the start of the following day. The new code goes to the save file
 * only; the code in memory stays that of the day just trained until the overview is opened again.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <tuple>

#include "support/fixture.h"
#include "support/taps.h"
#include "training_day.h"

namespace trevlo::test {
namespace {

// Which closing screen follows; closing_kind turns it into the name of the screen's object.
enum Closing { done, level, programme };

// Too hard lowers the tens digit by one and too easy raises it, while the last digit stays: 122
// leads to 112 or 132. A tens digit of 1 cannot fall, so 311 stays 311 and does not return to
// level 2. From 3, too easy moves to the next level, 131 to 211, except in level 8, where 831
// stays and the programme ends.
struct Transition {
    Code finished;
    Code too_hard;
    Code just_right;
    Code too_easy;
    Closing after_too_easy;
};

// Every code with the code each answer stores; too hard and just right always lead to the done screen.
constexpr std::array<Transition, 72> transitions{{
    {111, 111, 111, 121, done},      {112, 112, 112, 122, done},      {113, 113, 113, 123, done},
    {121, 111, 121, 131, done},      {122, 112, 122, 132, done},      {123, 113, 123, 133, done},
    {131, 121, 131, 211, level},     {132, 122, 132, 212, level},     {133, 123, 133, 213, level},
    {211, 211, 211, 221, done},      {212, 212, 212, 222, done},      {213, 213, 213, 223, done},
    {221, 211, 221, 231, done},      {222, 212, 222, 232, done},      {223, 213, 223, 233, done},
    {231, 221, 231, 311, level},     {232, 222, 232, 312, level},     {233, 223, 233, 313, level},
    {311, 311, 311, 321, done},      {312, 312, 312, 322, done},      {313, 313, 313, 323, done},
    {321, 311, 321, 331, done},      {322, 312, 322, 332, done},      {323, 313, 323, 333, done},
    {331, 321, 331, 411, level},     {332, 322, 332, 412, level},     {333, 323, 333, 413, level},
    {411, 411, 411, 421, done},      {412, 412, 412, 422, done},      {413, 413, 413, 423, done},
    {421, 411, 421, 431, done},      {422, 412, 422, 432, done},      {423, 413, 423, 433, done},
    {431, 421, 431, 511, level},     {432, 422, 432, 512, level},     {433, 423, 433, 513, level},
    {511, 511, 511, 521, done},      {512, 512, 512, 522, done},      {513, 513, 513, 523, done},
    {521, 511, 521, 531, done},      {522, 512, 522, 532, done},      {523, 513, 523, 533, done},
    {531, 521, 531, 611, level},     {532, 522, 532, 612, level},     {533, 523, 533, 613, level},
    {611, 611, 611, 621, done},      {612, 612, 612, 622, done},      {613, 613, 613, 623, done},
    {621, 611, 621, 631, done},      {622, 612, 622, 632, done},      {623, 613, 623, 633, done},
    {631, 621, 631, 711, level},     {632, 622, 632, 712, level},     {633, 623, 633, 713, level},
    {711, 711, 711, 721, done},      {712, 712, 712, 722, done},      {713, 713, 713, 723, done},
    {721, 711, 721, 731, done},      {722, 712, 722, 732, done},      {723, 713, 723, 733, done},
    {731, 721, 731, 811, level},     {732, 722, 732, 812, level},     {733, 723, 733, 813, level},
    {811, 811, 811, 821, done},      {812, 812, 812, 822, done},      {813, 813, 813, 823, done},
    {821, 811, 821, 831, done},      {822, 812, 822, 832, done},      {823, 813, 823, 833, done},
    {831, 821, 831, 831, programme}, {832, 822, 832, 832, programme}, {833, 823, 833, 833, programme},
}};

// gtest finds this by argument lookup and prints the code in a failure message instead of the raw
// bytes of the struct.
void PrintTo(const Transition& t, std::ostream* os) { *os << "code " << t.finished; }

const char* closing_kind(Closing c) {
    switch (c) {
        case done: return "training_control_5";
        case level: return "training_control_6";
        case programme: return "training_control_7";
    }
    // Reached only by a value outside the enum; the empty name then matches no screen.
    return "";
}

// The answer's y: too hard, just right, too easy.
class FeedbackTransition : public testing::TestWithParam<std::tuple<Transition, int>> {};

TEST_P(FeedbackTransition, StoresTheNextCodeInTheFileOnlyAndShowsItsClosingScreen) {
    const auto& [t, answer] = GetParam();
    // In the order of the answers, so that the answer number serves as the index.
    const std::array<Code, 3> stores{t.too_hard, t.just_right, t.too_easy};
    // Only too easy, answer 2, can finish a level or the programme.
    const Closing closing = answer == 2 ? t.after_too_easy : done;
    TestApp app;
    seed_code(app, t.finished);
    train_day(open_training(app));
    ASSERT_EQ(app.screen_kind(), "training_control_4");
    // Answers 0, 1 and 2 fall on the button heights 650, 750 and 850.
    app.arm().tap(320, 650 + 100 * answer);
    EXPECT_EQ(app.stored_int("save1", "Progress", 0), stores[static_cast<std::size_t>(answer)]);
    EXPECT_EQ(app.screen_kind(), closing_kind(closing));
    EXPECT_EQ(app.runtime.count("training_control_4"), 0u);
    // Memory must keep the finished code, since the closing screen and its post name the level
    // just trained.
    EXPECT_EQ(app.runtime.state.progress, t.finished);
    EXPECT_EQ(app.runtime.state.level, t.finished / 100);
}

// Joins code and answer, for example 131_too_easy, which is unique for each combination and uses
// only characters gtest allows.
std::string transition_name(const testing::TestParamInfo<std::tuple<Transition, int>>& param) {
    static const std::array<std::string, 3> answers{"too_hard", "just_right", "too_easy"};
    return std::to_string(std::get<0>(param.param).finished) + "_" +
           answers[static_cast<std::size_t>(std::get<1>(param.param))];
}

// Combine pairs each of the 72 codes with each answer, making 216 tests.
INSTANTIATE_TEST_SUITE_P(AllCodesAndAnswers, FeedbackTransition,
                         testing::Combine(testing::ValuesIn(transitions), testing::Values(0, 1, 2)), transition_name);

class FeedbackBands : public TapTable {};

// On code 122: too hard stores 112, just right 122, too easy 132.
TEST_P(FeedbackBands, AcceptOnlyArmedTouchesInTheirMixedLimitsAndAlwaysClickOnce) {
    const Tap& c = GetParam();
    TestApp app;
    seed_code(app, 122);
    train_day(open_training(app));
    EXPECT_EQ(clicks_in(touch(app, c)), 1);
    // An ignored tap and just right both leave 122 in the file, so the screen kind checked next is
    // what tells them apart.
    EXPECT_EQ(app.stored_int("save1", "Progress", 0), c.does == "nothing" ? 122 : c.value);
    EXPECT_EQ(app.screen_kind(), c.does == "nothing" ? "training_control_4" : "training_control_5");
}

// Touching bands share their limit with the lower button: 700 is already just right and 800 too
// easy, while the outer limits 600 and 900 do nothing. An x of 1000 is accepted, so only the
// height counts. The first two rows touch before the screen is armed.
INSTANTIATE_TEST_SUITE_P(Edges, FeedbackBands,
                         testing::Values(Tap{1000, 650, "nothing", 0, 0}, Tap{1000, 850, "nothing", 0, 13},
                                         Tap{1000, 600, "nothing"}, Tap{1000, 600.5, "too_hard", 112},
                                         Tap{1000, 699.5, "too_hard", 112}, Tap{1000, 700, "just_right", 122},
                                         Tap{1000, 799.5, "just_right", 122}, Tap{1000, 800, "too_easy", 132},
                                         Tap{1000, 899.5, "too_easy", 132}, Tap{1000, 900, "nothing"},
                                         Tap{1000, 500, "nothing"}),
                         tap_name);

// Line breaks and the spaces before them are part of the comparison, as is the order of drawing.
TEST(Feedback, DrawsItsExplanationAndTheThreeAnswers) {
    TestApp app;
    seed_code(app, 111);
    train_day(open_training(app));
    EXPECT_EQ(app.screen(), (std::vector<DrawCommand>{
                                drawn_text(230, 0, "Trevlo Squats"),
                                drawn_text(350, 3,
                                           "Just like a real personal trainer,\r\n"
                                           "the app adjusts the exercise regimen based on \r\n"
                                           "how taxing you think the workout was, \r\n"
                                           "which you just completed"),
                                drawn_image("spr_too_hard", 650),
                                drawn_image("spr_just_right", 750),
                                drawn_image("spr_too_easy", 850),
                            }));
}

// 134 ends in a digit the table does not have. Its day is still trained and logged with 19
// repetitions, but no answer may change the file, and even too easy, at 850, leads to the plain
// done screen.
TEST(Feedback, ACodeOutsideTheTableStoresNothingAndShowsTheDoneScreen) {
    for (const double y : {650.0, 750.0, 850.0}) {
        SCOPED_TRACE(y);
        TestApp app;
        seed_code(app, 134);
        train_day(open_training(app));
        EXPECT_EQ(app.stored_int("Dailytotal", "0", 0), 19);
        // Taken after the day has been saved, so that a difference can come only from the answer.
        const std::string before = app.file_text();
        app.arm().tap(320, y);
        EXPECT_EQ(app.screen_kind(), "training_control_5");
        EXPECT_EQ(app.file_text(), before);
    }
}

TEST(Feedback, TheNextOverviewTrainsTheStoredCode) {
    TestApp app;
    seed_code(app, 131);
    train_day(open_training(app));
    app.arm().tap(320, 850);
    ASSERT_EQ(app.screen_kind(), "training_control_6");
    EXPECT_EQ(app.runtime.state.progress, 131);
    // The two armed taps lead through the record page to the main menu, and the tap at 640 opens
    // training again.
    armed_tap_850(app);
    armed_tap_850(app);
    app.arm().tap(320, 640);
    // Only now does the code stored by the answer, 211 after 131 too easy, reach memory, and the
    // overview shows the sets and progress of level 2.
    EXPECT_EQ(app.runtime.state.progress, 211);
    EXPECT_TRUE(app.shows_text("7-9-4-5-8"));
    EXPECT_TRUE(app.shows_text("Progress of Level 2"));
}

}  // namespace
}  // namespace trevlo::test
