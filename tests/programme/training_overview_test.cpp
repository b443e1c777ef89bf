/*
 * Drives the app from the main menu to the training overview and checks what it draws, what it
 * loads from the save file and where its touch bands lead. Most tests write a save file first,
 * open the screen and then read the drawn texts, the state in memory and the stored values. The
 * first-run tests mostly start without a file, which brings up the question about nonstop squats;
 * a confirmed answer picks the starting code, while a cancelled or late one stores nothing. File
 * and memory are checked separately because they can differ during a visit.
 */
#include <gtest/gtest.h>

#include <limits>

#include "support/fixture.h"
#include "support/names.h"
#include "support/taps.h"
#include "training_day.h"

namespace trevlo::test {
namespace {

// Compared character for character with the dialog event, including the space before the colon.
const std::string first_run_prompt = "Please tell us how many Squats you can do nonstop to determine how fit you are :";

TEST(TrainingOverview, DrawsLevelProgressAndTodaysSetsWithThePercentInWhiteOnly) {
    TestApp app;
    seed_code(app, 122);
    open_training(app);
    const std::vector<DrawCommand> expected{
        drawn_text(230, 0, "Trevlo Squats"),           drawn_text(350, 2, "Progress of Level 1"),
        drawn_image("spr_progress_bar_2", 450),        drawn_text(430, 2, "33 %", Colour::white),
        drawn_text(550, 2, "Set Of Squats For Today"), drawn_text(600, 2, "8-13-8-6-9"),
        drawn_image("spr_start_today", 750),           drawn_image("spr_main_menu", 850),
    };
    // Compares the full list, so an extra item, another order or a changed position fails as well.
    // The percent is the one entry given a colour of its own.
    EXPECT_EQ(app.screen(), expected);
}

TEST(TrainingOverview, ShowsTheStoredCodesLevelAndThirdDay) {
    TestApp app;
    seed_code(app, 833);
    open_training(app);
    EXPECT_TRUE(app.shows_text("Progress of Level 8"));
    EXPECT_TRUE(app.shows_image("spr_progress_bar_3"));
    EXPECT_TRUE(app.shows_text("66 %"));
    EXPECT_TRUE(app.shows_text("72-73-82-77-77"));
    EXPECT_EQ(app.runtime.state.level, 8);
}

TEST(TrainingOverview, ACodeOutsideTheTableShowsTheFirstDayPlanWithoutBarOrPercent) {
    // A difficulty of 4, a level of 9, zero and a negative mirror of a real code: different ways
    // to miss the table, all with the same fallback.
    for (const Code code : {134, 911, 0, -111}) {
        SCOPED_TRACE(code);
        TestApp app;
        seed_code(app, code);
        open_training(app).frames(2);
        EXPECT_TRUE(app.shows_text("Progress of Level 1"));
        EXPECT_TRUE(app.shows_text("5-3-3-3-5"));
        for (const auto& c : app.screen()) {
            // The percent is the white text on this screen, so finding black throughout shows that
            // it is absent.
            EXPECT_EQ(c.colour, Colour::black);
            // rfind with position 0 tests for a prefix: it yields npos unless the name begins with
            // these letters.
            EXPECT_EQ(c.image.rfind("spr_progress_bar", 0), std::string::npos);
        }
        // The fallback affects what is shown, not the code itself, which stays in memory as it was
        // read.
        EXPECT_EQ(app.runtime.state.progress, code);
    }
}

TEST(TrainingOverview, ReloadsTheSavedStateEachVisit) {
    TestApp app;
    seed_code(app, 212, "Total=321\nDay=7\n");
    // Plants stale values that differ from those of code 212, whose first set is 14 and whose
    // level is 2. They must be gone after the visit begins.
    app.runtime.state.set1 = 99;
    app.runtime.state.level = 5;
    open_training(app);
    const AppState& s = app.runtime.state;
    EXPECT_EQ(s.firsttime, 0);
    EXPECT_EQ(s.progress, 212);
    EXPECT_EQ(s.total, 321);
    EXPECT_EQ(s.daysfollowed, 7);
    EXPECT_EQ(s.set1, 14);
    EXPECT_EQ(s.level, 2);
}

TEST(TrainingOverview, TheDayPlanFollowsProgressOnTheNextFrame) {
    TestApp app;
    seed_code(app, 111);
    open_training(app);
    // Changes the code in memory alone; the file still says 111. One frame is enough for the sets
    // and the level to follow.
    app.runtime.state.progress = 523;
    app.frames(1);
    EXPECT_TRUE(app.shows_text("37-35-41-36-36"));
    EXPECT_TRUE(app.shows_text("Progress of Level 5"));
    EXPECT_EQ(app.runtime.state.set5, 36);
}

// An answer to the first-run question with the starting code and the plan it must lead to.
struct FirstRunCase {
    std::int64_t answer;
    Code code;
    const char* sets;
};

class FirstRunAnswer : public testing::TestWithParam<FirstRunCase> {};

// Opens the screen without a save file, so the question appears over the plan of code 111, then
// answers it and looks at file, memory and screen.
TEST_P(FirstRunAnswer, StoresTheStartingCodeAndMakesItTheCodeInForce) {
    const FirstRunCase& c = GetParam();
    TestApp app;
    open_training(app);
    EXPECT_EQ(app.events_like("dialog "), std::vector<std::string>{"dialog " + quote(first_run_prompt) + " 10"});
    EXPECT_TRUE(app.shows_text("5-3-3-3-5"));
    app.answer(c.answer);
    // The fallback of 1 differs from the expected 0, so a key that was never written fails the
    // check.
    EXPECT_EQ(app.stored_int("save1", "Firsttime", 1), 0);
    EXPECT_EQ(app.stored_int("save1", "Progress", 0), c.code);
    EXPECT_EQ(app.runtime.state.progress, c.code);
    EXPECT_EQ(app.runtime.state.beginningset, c.answer);
    // The answer changes the stored flag at once, but the one in memory keeps the value read at
    // the start of this visit.
    EXPECT_EQ(app.runtime.state.firsttime, 1);
    EXPECT_TRUE(app.shows_text(c.sets));
}

// The borders lie between 10 and 11 and between 29 and 30: up to 10 gives 111, 11 to 29 gives 112,
// and 30 or more gives 113. Negative answers and both ends of the 64-bit range fall into the outer
// groups.
INSTANTIATE_TEST_SUITE_P(Answers, FirstRunAnswer,
                         testing::Values(FirstRunCase{std::numeric_limits<std::int64_t>::min(), 111, "5-3-3-3-5"},
                                         FirstRunCase{-4, 111, "5-3-3-3-5"}, FirstRunCase{0, 111, "5-3-3-3-5"},
                                         FirstRunCase{10, 111, "5-3-3-3-5"}, FirstRunCase{11, 112, "7-7-6-8-7"},
                                         FirstRunCase{29, 112, "7-7-6-8-7"}, FirstRunCase{30, 113, "14-15-10-9-13"},
                                         FirstRunCase{31, 113, "14-15-10-9-13"},
                                         FirstRunCase{std::numeric_limits<std::int64_t>::max(), 113, "14-15-10-9-13"}),
                         [](const testing::TestParamInfo<FirstRunCase>& row) {
                             // Test names may hold only letters, digits and underscores, so a
                             // negative answer can't be used as it stands.
                             return "answer_" + test::name_from(row.param.answer);
                         });

TEST(FirstRun, AnAnswerOfThirtyStartsTheSameCodeInMemoryAndOnTheNextVisit) {
    TestApp app;
    open_training(app).answer(30);
    const Code in_memory = app.runtime.state.progress;
    // Clears the first visit's dialog event, which would otherwise be taken for a second question
    // below.
    app.events();
    // Leaves through the main menu band and enters again, so the code now comes from the file
    // instead of from the answer.
    app.tap(320, 850).arm().tap(320, 640);
    EXPECT_TRUE(app.events_like("dialog ").empty());
    EXPECT_EQ(app.runtime.state.progress, in_memory);
    EXPECT_TRUE(app.shows_text("14-15-10-9-13"));
}

TEST(FirstRun, CancelStoresNothingAndTheQuestionComesBackNextVisit) {
    TestApp app;
    open_training(app).cancel();
    EXPECT_FALSE(file_exists(app.save_path()));
    EXPECT_EQ(app.runtime.state.progress, 111);
    EXPECT_TRUE(app.shows_text("5-3-3-3-5"));
    app.events();
    app.tap(320, 850);
    EXPECT_EQ(app.runtime.room(), Room::rm_start);
    app.arm().tap(320, 640);
    // The cancel left no trace in the file, so the second visit asks again, and asks once.
    EXPECT_EQ(app.events_like("dialog ").size(), 1u);
}

TEST(FirstRun, ADayCanBeTrainedOnTheCodeReadAfterACancel) {
    TestApp app;
    open_training(app).cancel();
    train_day(app);
    EXPECT_EQ(app.screen_kind(), "training_control_4");
    // The plan of 111 was trained: 5 + 3 + 3 + 3 + 5 = 19. Training creates the totals without
    // answering the question.
    EXPECT_EQ(app.stored_int("save1", "Total", 0), 19);
    EXPECT_EQ(app.stored_int("save1", "Firsttime", 1), 1);
}

TEST(FirstRun, OnlyAStoredOneAsksTheQuestion) {
    // Values on both sides of 1. A missing file does bring up the question, as the tests above
    // show.
    for (const char* firsttime : {"0", "2", "-1"}) {
        SCOPED_TRACE(firsttime);
        TestApp app;
        write_file(app.save_path(), std::string("[save1]\nFirsttime=") + firsttime + "\n");
        open_training(app);
        EXPECT_TRUE(app.events_like("dialog ").empty());
    }
}

// The stored flag of 1 allows the question even though a code is already saved. Until it is
// answered the saved plan of 733 stays in force; then 12 falls in the middle group and gives 112.
TEST(FirstRun, AConfirmedAnswerOnALaterVisitReplacesATrainedCode) {
    TestApp app;
    write_file(app.save_path(), "[save1]\nFirsttime=1\nProgress=733\n");
    open_training(app);
    EXPECT_TRUE(app.shows_text("60-61-70-65-65"));
    app.answer(12);
    EXPECT_EQ(app.stored_int("save1", "Progress", 0), 112);
    EXPECT_TRUE(app.shows_text("7-7-6-8-7"));
}

TEST(FirstRun, AnAnswerArrivingAfterTheOverviewHasEndedIsLost) {
    TestApp app;
    open_training(app).tap(320, 750);
    ASSERT_EQ(app.screen_kind(), "training_control_2");
    // The set prompt has replaced the overview by now. Had the answer still counted, 40 would have
    // stored code 113.
    app.answer(40);
    EXPECT_EQ(app.stored_int("save1", "Firsttime", 1), 1);
    EXPECT_EQ(app.runtime.state.progress, 111);
    EXPECT_FALSE(file_exists(app.save_path()));
}

TEST(FirstRun, AnAnswerToAnotherDialogIsIgnored) {
    TestApp app;
    open_training(app);
    const int other = app.dialogs.open_integer_input("another question", 3);
    // Makes sure that two distinct dialogs are open, the first-run question being the one in
    // front. An answer of 50 reaching that one would store 113 and create the file.
    ASSERT_NE(other, app.dialogs.open_inputs().front().id);
    app.answer(50);
    EXPECT_FALSE(file_exists(app.save_path()));
    EXPECT_EQ(app.runtime.state.progress, 111);
}

class OverviewBands : public TapTable {};

TEST_P(OverviewBands, ActOnTheFirstFrameByYAloneAndAlwaysClickOnce) {
    const Tap& c = GetParam();
    TestApp app;
    seed_code(app, 112);
    open_training(app);
    // A touch clicks once wherever it lands, also where it does nothing.
    EXPECT_EQ(clicks_in(touch(app, c)), 1);
    if (c.does == "nothing") {
        EXPECT_EQ(app.screen_kind(), "training_control");
        EXPECT_EQ(app.runtime.room(), Room::rm_training);
    } else if (c.does == "start") {
        EXPECT_EQ(app.screen_kind(), "training_control_2");
        EXPECT_EQ(app.runtime.count("training_control"), 0u);
        // The first set of code 112, ready as the number for the first prompt.
        EXPECT_EQ(app.runtime.state.display, 7);
        EXPECT_EQ(app.runtime.state.set, 1);
    } else {
        EXPECT_EQ(c.does, "main_menu");
        EXPECT_EQ(app.runtime.room(), Room::rm_start);
    }
}

// Start lies strictly between 700 and 800 and the main menu strictly between 800 and 900, so a
// touch exactly on 700, 800 or 900 does nothing. The x of -75 lies left of the screen and plays no
// part.
INSTANTIATE_TEST_SUITE_P(Edges, OverviewBands,
                         testing::ValuesIn(after(0, {{-75, 700, "nothing"},
                                                     {-75, 700.5, "start"},
                                                     {-75, 750, "start"},
                                                     {-75, 799.5, "start"},
                                                     {-75, 800, "nothing"},
                                                     {-75, 800.5, "main_menu"},
                                                     {-75, 899.5, "main_menu"},
                                                     {-75, 900, "nothing"},
                                                     {-75, 450, "nothing"}})),
                         tap_name);

TEST(TrainingOverview, StartsBeforeTheFirstRunQuestionIsAnswered) {
    TestApp app;
    open_training(app).tap(320, 750);
    EXPECT_EQ(app.screen_kind(), "training_control_2");
    // With the question still open, the day starts on the plan of 111, whose first set is 5.
    EXPECT_EQ(app.runtime.state.display, 5);
}

}  // namespace
}  // namespace trevlo::test
