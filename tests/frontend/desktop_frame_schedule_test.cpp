// Frames fall due 30 a second by the wall clock; missed ones are caught up on
// return, up to a bound.
#include <gtest/gtest.h>

#include "frontend/desktop/frame_schedule.h"

namespace trevlo {
namespace {

TEST(DesktopFrameSchedule, ThirtyFramesASecond) {
    FrameSchedule s(100.0);
    EXPECT_EQ(s.take_due(100.0), 1) << "the first frame at once";
    EXPECT_EQ(s.take_due(100.01), 0);
    EXPECT_NEAR(s.next_deadline(), 100.0 + 1.0 / 30, 1e-9);
    EXPECT_EQ(s.take_due(100.0 + 1.0 / 30), 1);
    std::int64_t in_a_second = 0;
    for (double t = 100.04; t < 101.0; t += 0.001) in_a_second += s.take_due(t);
    EXPECT_EQ(in_a_second, 28) << "frames 2 to 29 of the first second";
}

TEST(DesktopFrameSchedule, FramesMissedWhileAwayAreRunOnReturn) {
    FrameSchedule s(0.0);
    EXPECT_EQ(s.take_due(0.0), 1);
    // A rest countdown of 60 s, away for 45 s of it: 1350 frames fall due together.
    EXPECT_EQ(s.take_due(45.0), 1350);
    EXPECT_EQ(s.take_due(45.0), 0);
    EXPECT_EQ(s.take_due(45.0 + 1.0 / 30), 1);
}

TEST(DesktopFrameSchedule, CatchingUpIsBounded) {
    FrameSchedule s(0.0, 1.0 / 30, 300);
    EXPECT_EQ(s.take_due(0.0), 1);
    EXPECT_EQ(s.take_due(3600.0), 300);
    EXPECT_EQ(s.take_due(3600.0), 0) << "the rest of the hour is dropped";
    EXPECT_NEAR(s.next_deadline(), 3600.0 + 1.0 / 30, 1e-6);
}

}  // namespace
}  // namespace trevlo
