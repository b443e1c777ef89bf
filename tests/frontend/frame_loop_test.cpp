// Frames fall due 30 a second by the wall clock; missed ones are caught up on
// return, up to a bound; touch-downs wait for the last frame of a step.
#include "app/frame_loop.h"

#include <gtest/gtest.h>

#include <vector>

namespace trevlo {
namespace {

// Runs a step and tells which of its frames had a touch-down.
struct Stepper {
    // Holds one entry for each frame of the latest step, empty when that frame had no touch-down.
    // step clears it first, so an index counts from the start of that step.
    std::vector<std::optional<Touch>> frames;
    std::int64_t step(FrameLoop& loop, double now) {
        frames.clear();
        return loop.step(now, [this](std::optional<Touch> t) { frames.push_back(t); });
    }
};

TEST(FrameLoop, ThirtyFramesASecond) {
    FrameLoop loop(100.0);
    Stepper s;
    EXPECT_EQ(s.step(loop, 100.0), 1) << "the first frame at once";
    EXPECT_EQ(s.step(loop, 100.01), 0);
    EXPECT_NEAR(loop.next_deadline(), 100.0 + 1.0 / 30, 1e-9);
    // A frame is due at its deadline exactly, not just after it.
    EXPECT_EQ(s.step(loop, 100.0 + 1.0 / 30), 1);
    std::int64_t in_a_second = 0;
    // Frames 0 and 1 have already run. Frame 29 falls at 100.967 and frame 30 only at 101.0, so
    // the loop sees frames 2 to 29, which makes 28.
    for (double t = 100.04; t < 101.0; t += 0.001) in_a_second += s.step(loop, t);
    EXPECT_EQ(in_a_second, 28) << "frames 2 to 29 of the first second";
}

TEST(FrameLoop, FramesMissedWhileAwayAreRunOnReturn) {
    FrameLoop loop(0.0);
    Stepper s;
    EXPECT_EQ(s.step(loop, 0.0), 1);
    // A rest countdown of 60 s, away for 45 s of it: 1350 frames fall due together.
    EXPECT_EQ(loop.due(45.0), 1350);
    // due only counts and uses nothing up, so the step still runs all 1350 frames; after that the
    // same time has none left.
    EXPECT_EQ(s.step(loop, 45.0), 1350);
    EXPECT_EQ(s.step(loop, 45.0), 0);
    EXPECT_EQ(s.step(loop, 45.0 + 1.0 / 30), 1);
}

TEST(FrameLoop, CatchingUpIsBoundedAndTheRestOfTheTimeDropped) {
    struct Case {
        double away;
        std::int64_t caught_up;
    };
    // After 599 seconds all 17970 frames are run. From 600 seconds on the count is the bound,
    // however long the absence.
    for (const Case c : {Case{599.0, 599 * 30}, Case{600.0, FrameLoop::most_caught_up},
                         Case{3600.0, FrameLoop::most_caught_up}, Case{86400.0 * 365, FrameLoop::most_caught_up}}) {
        FrameLoop loop(0.0);
        Stepper s;
        s.step(loop, 0.0);
        EXPECT_EQ(s.step(loop, c.away), c.caught_up) << c.away;
        // The frames beyond the bound are dropped, not kept for later: a second step at the same
        // time runs none, and the next deadline is counted from the return.
        EXPECT_EQ(s.step(loop, c.away), 0) << c.away;
        EXPECT_NEAR(loop.next_deadline(), c.away + 1.0 / 30, 1e-6) << c.away;
    }
}

TEST(FrameLoop, AStepRunsAtMostItsShareAndLeavesTheRestDue) {
    // The second argument limits a single step. Unlike the bound on catching up, it loses nothing:
    // 60 seconds give 1800 frames, run as 900 and 900.
    FrameLoop loop(0.0, 900);
    Stepper s;
    s.step(loop, 0.0);
    EXPECT_EQ(s.step(loop, 60.0), 900);
    EXPECT_EQ(s.step(loop, 60.0), 900);
    EXPECT_EQ(s.step(loop, 60.0), 0) << "the 1800 frames of the minute, in two steps";
}

TEST(FrameLoop, OneTouchDownPerStepInItsLastFrame) {
    FrameLoop loop(0.0);
    Stepper s;
    s.step(loop, 0.0);
    loop.touch(Touch{1, 2});
    loop.touch(Touch{3, 4});
    // Frames 1 to 3 are due at 0.1. The two caught-up frames get no touch, and the last gets the
    // older of the two waiting.
    ASSERT_EQ(s.step(loop, 0.1), 3);
    EXPECT_FALSE(s.frames[0]);
    EXPECT_FALSE(s.frames[1]);
    ASSERT_TRUE(s.frames[2]);
    EXPECT_EQ(s.frames[2]->x, 1);
    EXPECT_EQ(s.frames[2]->y, 2);
    // A step without a frame must not use up the waiting touch.
    EXPECT_EQ(s.step(loop, 0.1), 0);
    ASSERT_EQ(loop.touches().size(), 1u) << "the second waits for a frame";
    ASSERT_EQ(s.step(loop, 0.2), 3);
    ASSERT_TRUE(s.frames[2]);
    EXPECT_EQ(s.frames[2]->x, 3);
    EXPECT_TRUE(loop.touches().empty());
}

TEST(FrameLoop, TouchDownsBeyondTheQueueAreDropped) {
    FrameLoop loop(0.0);
    // Each x is the touch's own number, so the last one in the queue shows which were kept.
    for (std::size_t i = 0; i < FrameLoop::most_queued_touches + 3; ++i) loop.touch(Touch{static_cast<double>(i), 0});
    ASSERT_EQ(loop.touches().size(), FrameLoop::most_queued_touches);
    EXPECT_EQ(loop.touches().back().x, static_cast<double>(FrameLoop::most_queued_touches - 1)) << "the newest dropped";
}

TEST(FrameLoop, AClockGoingBackRunsNothing) {
    FrameLoop loop(10.0);
    Stepper s;
    EXPECT_EQ(s.step(loop, 9.0), 0);
    // The earlier call with a time before the start has changed nothing: the first frame still
    // falls due at 10.0.
    EXPECT_EQ(s.step(loop, 10.0), 1);
    EXPECT_EQ(s.step(loop, 5.0), 0);
}

}  // namespace
}  // namespace trevlo
