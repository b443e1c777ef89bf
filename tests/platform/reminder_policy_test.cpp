// Which reminders are kept and which due ones are shown at a time: the rules every front end follows.
#include <gtest/gtest.h>

#include "platform/reminder_policy.h"

namespace trevlo {
namespace {

TEST(ReminderPolicy, TheOldestDueFirstAtMostAFew) {
    struct Case {
        std::vector<double> at;
        double now;
        std::size_t most;
        std::vector<std::size_t> shown;
    };
    const Case cases[] = {
        {{}, 10, 4, {}},
        {{11, 12}, 10, 4, {}},
        {{5, 11, 3}, 10, 4, {2, 0}},
        {{9, 1, 8, 2, 7, 3}, 10, 4, {1, 3, 5, 4}},
        // Due exactly now counts; equal times keep their order.
        {{10, 4, 4}, 10, 2, {1, 2}},
        {{1, 2}, 10, 0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(due_oldest_first(c.at, c.now, c.most), c.shown) << c.at.size();
    EXPECT_EQ(due_oldest_first({1, 2, 3, 4, 5, 6}, 10).size(), most_reminders_shown_at_once);
}

// A training day's reminder takes the place of the one still waiting: three
// days on one date leave one reminder, at the last one's time.
TEST(ReminderPolicy, ANewReminderReplacesTheOneStillWaitingForTheSameThing) {
    struct Case {
        std::vector<KeptReminder> kept;
        double now;
        std::vector<std::size_t> replaced;
    };
    const Case cases[] = {
        {{}, 10, {}},
        // Two days on one date before this one: both waiting, both replaced.
        {{{12, "daily_reward"}, {12.01, "daily_reward"}}, 10.02, {0, 1}},
        // One already due stays to be shown; one due exactly now is due.
        {{{9, "daily_reward"}, {10, "daily_reward"}, {13, "daily_reward"}}, 10, {2}},
        // Another kind of reminder is not this one's to replace.
        {{{12, "other"}, {12, "daily_reward"}}, 10, {1}},
        {{{12, ""}}, 10, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replaced_by_new(c.kept, c.now, "daily_reward"), c.replaced) << c.kept.size() << " at " << c.now;
}

}  // namespace
}  // namespace trevlo
