// The end of a rest on the frame loop's clock, as the front ends wake for it.
#include "platform/rest_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "support/rest_spy.h"

namespace trevlo {
namespace {

TEST(RestWatch, ARestEndsOnTheLoopsClockTheLengthOfItsFramesAfterItBegan) {
    test::RestSpy cue;
    RestWatch watch(cue, FrameLoop::frame_seconds);
    EXPECT_FALSE(watch.end());
    watch.rest_started(60, 12);
    EXPECT_TRUE(watch.resting());
    EXPECT_FALSE(watch.end()) << "known once the frame that began it has run";
    watch.frame_run(10.0);
    ASSERT_TRUE(watch.end());
    EXPECT_DOUBLE_EQ(*watch.end(), 10.0 + (60 * 30 - 1) * FrameLoop::frame_seconds);
    watch.frame_run(11.0);
    EXPECT_DOUBLE_EQ(*watch.end(), 10.0 + (60 * 30 - 1) * FrameLoop::frame_seconds) << "fixed once";
    watch.cue_rest_over(12);
    EXPECT_FALSE(watch.resting());
    EXPECT_FALSE(watch.end());

    watch.rest_started(30, 9);
    watch.frame_run(20.0);
    watch.rest_skipped();
    EXPECT_FALSE(watch.end()) << "a skip ends it too";
    EXPECT_EQ(cue.told, (std::vector<std::string>{"started 60 12", "over 12", "started 30 9", "skipped"}));
}

TEST(RestWatch, TheEndCountsTheFramesOfTheLoopItWatches) {
    test::RestSpy cue;
    // A loop of 10 frames a second: a rest of 3 seconds ends 29 frames after the one that began it.
    RestWatch watch(cue, 0.1);
    watch.rest_started(3, 5);
    watch.frame_run(1.0);
    ASSERT_TRUE(watch.end());
    EXPECT_DOUBLE_EQ(*watch.end(), 1.0 + 29 * 0.1);
    // A new rest before the end starts the count again.
    watch.rest_started(1, 4);
    EXPECT_FALSE(watch.end());
    watch.frame_run(5.0);
    EXPECT_DOUBLE_EQ(*watch.end(), 5.0 + 9 * 0.1);
}

}  // namespace
}  // namespace trevlo
