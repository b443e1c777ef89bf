// Which due reminders are shown at a time: the rule every front end follows.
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

}  // namespace
}  // namespace trevlo
