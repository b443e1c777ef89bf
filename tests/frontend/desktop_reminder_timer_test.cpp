// The reminders' systemd units as the desktop writes them: the words of the
// service's command line, and the timer's time, which must elapse once
// whatever the clock does with daylight saving.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "platform/datetime.h"
#include "platform/linux/reminder_timer.h"
#include "support/fixture.h"

namespace trevlo {
namespace {

TEST(ReminderTimerUnits, EachWordReachesTheCommandLineAsItIs) {
    const std::pair<std::string, std::string> folders[] = {
        {"/home/a b", "\"/home/a b\""},
        {"/d/100% \"q\" \\", "\"/d/100%% \\\"q\\\" \\\\\""},
        {"/d/$HOME", "\"/d/$$HOME\""},
        // A unit's line ends at a CR too, and a word that is not UTF-8 is dropped.
        {"/d/a\rExecStart=/bin/x", "\"/d/a\\x0dExecStart=/bin/x\""},
        {"/d/\n\x01\x7f", "\"/d/\\x0a\\x01\\x7f\""},
        {"/d/zo\xc3\xab\xff", "\"/d/zo\\xc3\\xab\\xff\""},
    };
    for (const auto& [word, written] : folders) EXPECT_EQ(systemd_word(word), written) << word;
    // The program's word is never read for variables.
    EXPECT_EQ(systemd_word("/opt/dl$x/trevlo-squats", true), "\"/opt/dl$x/trevlo-squats\"");
}

// The timer's time in zones whose rules need no time zone files (POSIX TZ).
TEST(ReminderTimerUnits, TheTimeIsTheInstantInUtcAndASkippedTimeIsTheJumpPastIt) {
    struct Case {
        const char* zone;
        CivilDateTime local;
        const char* utc;
    };
    const Case cases[] = {
        {"UTC0", {{2027, 1, 10}, 10, 0, 0}, "2027-01-10 10:00:00 UTC"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", {{2027, 1, 10}, 10, 0, 0}, "2027-01-10 09:00:00 UTC"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", {{2027, 7, 10}, 10, 0, 12}, "2027-07-10 08:00:12 UTC"},
        // 02:00 to 03:00 on 28 March never comes: the timer elapses as the clock jumps.
        {"CET-1CEST,M3.5.0,M10.5.0/3", {{2027, 3, 28}, 2, 30, 12}, "2027-03-28 01:00:00 UTC"},
        // Half an hour skipped (as on Lord Howe Island).
        {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", {{2027, 10, 3}, 2, 15, 0}, "2027-10-02 15:30:00 UTC"},
        {"<-03>3", {{2027, 12, 31}, 23, 59, 59}, "2028-01-01 02:59:59 UTC"},
    };
    for (const Case& c : cases) {
        test::ScopedEnv zone("TZ", c.zone);
        tzset();
        EXPECT_EQ(utc_calendar_time(datetime_from_civil(c.local)), c.utc) << c.zone;
    }
    tzset();
}

}  // namespace
}  // namespace trevlo
