/*
 * Completes training days and checks what each leaves behind: the day count, a date and daily
 * total under the day's own key, the time of the next workout and one reminder. complete_day taps
 * through the sets and returns the clock of the confirming frame, the base for the expected times.
 * Most tests read the results afterwards through TestApp. ProbeApp serves where the moment or the
 * random choice matters: its notification service reads the save file during the call, and its
 * random source returns an index set by the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/headless/headless_app.h"
#include "platform/datetime.h"
#include "support/fixture.h"
#include "training_day.h"

namespace trevlo::test {
namespace {

// One call to schedule, with its arguments and a look at the save file. Times count in days, so
// two days later is simply plus 2.
struct Reminder {
    double at = 0;
    std::string title;
    std::string body;
    std::string payload;
    // The stored values at the moment the reminder is scheduled.
    std::int64_t total_then = 0;
    std::int64_t day_then = 0;
};

// Reads the file through a store of its own instead of the app's, so it sees what has reached the
// disk when the reminder is scheduled. The default -1 tells a missing key from a stored zero.
class ProbeNotifications final : public Notifications {
public:
    explicit ProbeNotifications(const std::string& dir) : dir_(dir) {}
    void schedule(double at, const std::string& title, const std::string& body, const std::string& payload) override {
        PosixFileOps files;
        IniStore file(files, dir_);
        file.open();
        scheduled.push_back(
            {at, title, body, payload, file.read_int("save1", "Total", -1), file.read_int("save1", "Day", -1)});
        file.close();
    }
    std::vector<Reminder> scheduled;

private:
    std::string dir_;
};

// Returns the preset index whatever the count, so a test must keep it below the number of choices.
// The counts are kept to show how often and among how many the app chose.
class FixedRandom final : public Randomness {
public:
    std::size_t uniform_index(std::size_t count) override {
        asked.push_back(count);
        return index;
    }
    std::size_t index = 0;
    std::vector<std::size_t> asked;
};

// The app with a reminder service that looks into the file and a random choice the test makes.
struct ProbeApp {
    ProbeApp()
        : notifications(dir.path()),
          app(dir.path(), march_first_2026(), false, {},
              ServiceOverrides{.notifications = &notifications, .random = &random}) {}
    ProbeApp& launch() {
        runtime.launch();
        return *this;
    }
    // The clock moves on after the frame has run, so a frame sees the time as it stood before the
    // step.
    ProbeApp& frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.run_frame();
            clock.frame_passed();
        }
        return *this;
    }
    ProbeApp& arm() { return frames(15); }
    ProbeApp& tap(double x, double y) {
        runtime.run_frame(Touch{x, y});
        clock.frame_passed();
        return *this;
    }

    // Members are built in this order and destroyed in reverse. The app takes the directory path
    // and pointers to the two services, so these must be declared before it and outlive it.
    TempDir dir;
    ProbeNotifications notifications;
    FixedRandom random;
    HeadlessApp app;
    // These references give ProbeApp the same member names as TestApp, so helpers written as
    // templates, such as complete_day, work with both.
    IniStore& store = app.store;
    EventLog& log = app.log;
    ManualClock& clock = app.clock;
    RecordingDialogs& dialogs = app.dialogs;
    Runtime& runtime = app.runtime;
};

double stored_next_workout(TestApp& app) {
    app.store.open();
    const double next = app.store.read_real("save1", "Nextworkout", 0);
    app.store.close();
    return next;
}

// Trains a day up to the last set and confirms it; returns the clock during that frame.
template <class App>
double complete_day(App& app) {
    app.tap(320, 750);
    // Each of the first four sets takes two armed taps. The fifth takes only the one below, which
    // ends the day.
    for (int set = 1; set <= 4; ++set) armed_tap_850(armed_tap_850(app));
    app.arm();
    // Read before the tap, because the tap also moves the clock on and the expected times are
    // compared as exact doubles.
    const double now = app.clock.now();
    app.tap(320, 850);
    return now;
}

// From a closing screen back to the overview, through the record page and the main menu.
void train_again(TestApp& app) {
    armed_tap_850(app);
    ASSERT_EQ(app.runtime.room(), Room::rm_record);
    armed_tap_850(app);
    ASSERT_EQ(app.runtime.room(), Room::rm_start);
    app.arm().tap(320, 640);
    ASSERT_EQ(app.runtime.room(), Room::rm_training);
}

// The sixteen bodies of the reminder, in the order the random choice indexes them.
const std::vector<std::string> quotes{
    "Fail to prepare is prepare to fail.",
    "When it starts to hurt, thats when the set starts.",
    "Ain\xE2\x80\x99t nothing to it but to do it.",
    "Strength Within, Pride Throughout.",
    "Winners Train, Losers Complain.",
    "A winner never whines.",
    "You don\xE2\x80\x99t demand respect, you earn it.",
    "Good is not enough if better is possible.",
    "Character is who you are when no one\xE2\x80\x99s watching.",
    "I had the goal to be the best from day one.",
    "No pain, no gain!",
    "Be proud, but never satisfied.",
    "Build your body, build your character.",
    "When the going gets tough the tough gets going.",
    "You want results, then train like it.",
    "The best way to predict your future is to create it.",
};

// The key is the number of days completed before this one: the first entry goes under 0 while the
// stored count becomes 1. Key 1 must still be absent.
TEST(DayCompletion, TheFirstDayIsLoggedUnderZeroOnTheFirstOfTheMonth) {
    TestApp app;
    open_training(app).answer(20);
    const double now = complete_day(app);
    EXPECT_EQ(app.screen_kind(), "training_control_4");
    EXPECT_EQ(app.stored_int("save1", "Day", -1), 1);
    EXPECT_EQ(app.stored_text("Date", "0", "None"), "1/3/2026");
    EXPECT_EQ(app.stored_int("Dailytotal", "0", 0), 35);
    EXPECT_EQ(app.stored_text("Date", "1", "None"), "None");
    EXPECT_EQ(app.stored_int("save1", "Total", 0), 35);
    // The state in memory keeps the number the day was logged under and does not follow the stored
    // count.
    EXPECT_EQ(app.runtime.state.daysfollowed, 0);
    EXPECT_DOUBLE_EQ(app.runtime.state.nextworkout, now + 1);
    EXPECT_DOUBLE_EQ(stored_next_workout(app), now + 1);
}

// A leap day late in the evening checks the calendar step: one day after 29 February 2028, 23:58,
// is 1 March, 23:58. The log still carries the date of the training itself.
TEST(DayCompletion, TheNextWorkoutKeepsTheClockTimeOnTheNextCalendarDay) {
    TestApp app({.now = datetime_from_civil({{2028, 2, 29}, 23, 58, 0})});
    seed_code(app, 111);
    open_training(app);
    complete_day(app);
    const CivilDateTime next = civil_from_datetime(stored_next_workout(app));
    EXPECT_EQ(next.date.year, 2028);
    EXPECT_EQ(next.date.month, 3);
    EXPECT_EQ(next.date.day, 1);
    EXPECT_EQ(next.hour, 23);
    EXPECT_EQ(next.minute, 58);
    EXPECT_EQ(app.stored_text("Date", "0", "None"), "29/2/2028");
}

TEST(DayCompletion, TwoDaysOnOneDateAreLoggedUnderConsecutiveKeysWithTwoReminders) {
    TestApp app;
    seed_code(app, 111);
    open_training(app);
    complete_day(app);
    // Just right keeps code 111, so the second day adds the same 19 repetitions and the total
    // becomes 38.
    app.arm().tap(320, 750);
    ASSERT_EQ(app.screen_kind(), "training_control_5");
    train_again(app);
    const double second = complete_day(app);
    EXPECT_EQ(app.stored_int("save1", "Day", -1), 2);
    EXPECT_EQ(app.stored_text("Date", "0", "None"), "1/3/2026");
    EXPECT_EQ(app.stored_text("Date", "1", "None"), "1/3/2026");
    EXPECT_EQ(app.stored_int("Dailytotal", "1", 0), 19);
    EXPECT_EQ(app.stored_text("Date", "2", "None"), "None");
    EXPECT_EQ(app.stored_int("save1", "Total", 0), 38);
    EXPECT_EQ(app.runtime.state.daysfollowed, 1);
    // The second day replaces the next workout of the first, while both reminders stay scheduled.
    EXPECT_DOUBLE_EQ(stored_next_workout(app), second + 1);
    EXPECT_EQ(app.events_like("notify ").size(), 2u);
}

TEST(DayCompletion, ALongRecordIsContinuedUnderTheStoredDayCount) {
    TestApp app;
    // The extra text puts Day into the save section and then opens a Date section, giving a record
    // of 41 days whose last key is 40.
    seed_code(app, 111, "Day=41\n[Date]\n40=2/2/2026\n");
    open_training(app);
    complete_day(app);
    EXPECT_EQ(app.stored_int("save1", "Day", -1), 42);
    EXPECT_EQ(app.stored_text("Date", "41", "None"), "1/3/2026");
    EXPECT_EQ(app.stored_text("Date", "40", "None"), "2/2/2026");
    EXPECT_EQ(app.runtime.state.daysfollowed, 41);
}

TEST(DayCompletion, TheReminderFiresTwoDaysLaterWithItsTitleAQuoteAndThePayload) {
    TestApp app;
    seed_code(app, 111);
    open_training(app);
    // Clears the events of the way here, leaving only those of the day's completion.
    app.events();
    const double now = complete_day(app);
    const auto notes = app.events_like("notify ");
    ASSERT_EQ(notes.size(), 1u);
    const std::string head = "notify " + format_datetime(now + 2) + " \"Time to Workout!\" \"";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(notes[0].rfind(head, 0), 0u) << notes[0];
    EXPECT_EQ(format_datetime(now + 2).substr(0, 13), "2026-03-03 10");
    const std::string tail = notes[0].substr(head.size());
    bool one_of_the_quotes = false;
    // The app's own random choice is in use here, so any of the quotes will do, but it must be
    // followed by the payload and nothing else.
    for (const auto& q : quotes) one_of_the_quotes |= tail == q + "\" \"daily_reward\"";
    EXPECT_TRUE(one_of_the_quotes) << tail;
}

TEST(DayCompletion, TheQuoteIsTheOneTheRandomChoicePicksAmongSixteen) {
    for (std::size_t i = 0; i < quotes.size(); ++i) {
        SCOPED_TRACE(i);
        ProbeApp app;
        app.random.index = i;
        write_file(app.dir.file("savedata.ini"), "[save1]\nFirsttime=0\nProgress=111\n");
        open_training(app);
        const double now = complete_day(app);
        ASSERT_EQ(app.notifications.scheduled.size(), 1u);
        const Reminder& r = app.notifications.scheduled[0];
        EXPECT_EQ(r.body, quotes[i]);
        EXPECT_EQ(r.title, "Time to Workout!");
        EXPECT_EQ(r.payload, "daily_reward");
        EXPECT_DOUBLE_EQ(r.at, now + 2);
        // Exactly one draw among 16 choices. A second draw, or a different count, would change
        // this list.
        EXPECT_EQ(app.random.asked, std::vector<std::size_t>{16});
    }
}

// Code 611 has 182 repetitions, of which the first four sets make 36 + 43 + 29 + 20 = 128, leaving
// 54 for the fifth. When the reminder is scheduled the file already has the new day but a total of
// 628; afterwards it has 682.
TEST(DayCompletion, TheDayIsStoredBeforeTheFifthSetReachesTheTotal) {
    ProbeApp app;
    write_file(app.dir.file("savedata.ini"), "[save1]\nFirsttime=0\nProgress=611\nTotal=500\n");
    open_training(app);
    complete_day(app);
    ASSERT_EQ(app.notifications.scheduled.size(), 1u);
    EXPECT_EQ(app.notifications.scheduled[0].day_then, 1);
    EXPECT_EQ(app.notifications.scheduled[0].total_then, 500 + 36 + 43 + 29 + 20);
    app.store.open();
    EXPECT_EQ(app.store.read_int("save1", "Total", 0), 500 + 182);
    app.store.close();
    // The total in memory stays at 628, without the fifth set, so the full figure has to be read
    // from the file.
    EXPECT_EQ(app.runtime.state.total, 500 + 128);
}

}  // namespace
}  // namespace trevlo::test
