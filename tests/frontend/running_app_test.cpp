// The runtime, the frame loop and the rest watch as the desktop and the page
// step them: the frames due run with the waiting touch-down in the last, and
// a rest begun in one of them ends on the loop's clock, in the frame that
// gives its cue.
#include "frontend/shared/running_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/running_on_fakes.h"

namespace trevlo {
namespace {

// The app on recording services, its rests told to `cue`, its loop started at 0 s.
struct Running : test::RunningOnFakes {
    using RunningOnFakes::RunningOnFakes;

    std::string kind() const {
        for (Controller* c : app.runtime().live())
            if (c->takes_touches()) return c->kind();
        return "";
    }
};

TEST(RunningApp, TheFramesDueRunWithTheWaitingTouchInTheLast) {
    Running r;
    r.app.launch();
    EXPECT_EQ(r.app.run_frames(1.0), 31) << "the frame at the start and thirty a second after it";
    EXPECT_EQ(r.app.run_frames(1.0), 0);
    EXPECT_EQ(r.app.runtime().frame(), 31u);
    r.app.touch(Touch{320, 640});
    EXPECT_EQ(r.app.run_frames(1.1), 3);
    EXPECT_EQ(r.kind(), "training_control") << "the main menu's Start";
    EXPECT_TRUE(r.app.loop().touches().empty());
    EXPECT_FALSE(r.app.rest_end());
}

TEST(RunningApp, RunsAtMostTheFramesAStepMayHold) {
    Running r(4);
    r.app.launch();
    std::vector<std::int64_t> steps;
    while (const std::int64_t ran = r.app.run_frames(0.3)) steps.push_back(ran);
    EXPECT_EQ(steps, (std::vector<std::int64_t>{4, 4, 2}));
}

TEST(RunningApp, ARestBegunInAFrameEndsOnTheLoopsClockInTheFrameThatCuesIt) {
    Running r;
    r.app.launch();
    r.app.run_frames(1.0);
    r.app.touch(Touch{320, 640});
    r.app.run_frames(1.1);
    r.app.touch(Touch{320, 750});
    r.app.run_frames(1.2);
    ASSERT_EQ(r.kind(), "training_control_2");
    r.app.run_frames(2.0);
    r.app.touch(Touch{320, 850});
    r.app.run_frames(2.1);
    ASSERT_EQ(r.kind(), "training_control_3") << "the rest after the first set";
    ASSERT_EQ(r.cue.told, std::vector<std::string>{"started 60 3"});

    const auto end = r.app.rest_end();
    ASSERT_TRUE(end) << "known from the frame that began the rest";
    EXPECT_NEAR(*end, 2.1 + 60, 2 * FrameLoop::frame_seconds);
    EXPECT_FALSE(r.app.rest_over_by(*end - 0.001));
    EXPECT_TRUE(r.app.rest_over_by(*end));

    // Every frame before the end: the rest goes on.
    r.app.run_frames(*end - FrameLoop::frame_seconds / 2);
    EXPECT_EQ(r.cue.told, std::vector<std::string>{"started 60 3"});
    EXPECT_EQ(r.app.rest_end(), end);
    // The frame at the end gives the cue, and the watch forgets the rest.
    EXPECT_EQ(r.app.run_frames(*end), 1);
    EXPECT_EQ(r.cue.told, (std::vector<std::string>{"started 60 3", "over 3"}));
    EXPECT_FALSE(r.app.rest_end());
    EXPECT_FALSE(r.app.rest_over_by(*end + 100));
}

}  // namespace
}  // namespace trevlo
