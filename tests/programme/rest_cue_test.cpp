// The cue at the end of a rest: given once when the countdown runs out by
// itself, in the frame of the next set prompt; never for a skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/rest_spy.h"
#include "training_day.h"

namespace trevlo::test {
namespace {

// Code 611: sets 36, 43, 29, 20, 54 with 60 s rests.
constexpr int rest_frames = 60 * 30;

// One touch during a rest and whether the cue is still expected after it.
struct CueCase {
    // The test's name.
    const char* name;
    // The frame of the rest (1 to rest_frames) with a touch-down at y, 0 for none.
    int tap_frame;
    // The height of the touch; it has no effect when tap_frame is 0.
    double y;
    bool cued;
};

class RestCue : public testing::TestWithParam<CueCase> {};

// Steps through the rest one frame at a time, noting the frames with a cue and the first frame
// that shows the next set prompt, then compares both with the frame the case calls for.
TEST_P(RestCue, IsGivenOnlyWhenTheRestRunsOutByItselfInTheFrameOfTheNextSetPrompt) {
    const CueCase& c = GetParam();
    TestApp app;
    seed_code(app, 611);
    armed_tap_850(open_training(app).tap(320, 750));
    ASSERT_EQ(app.screen_kind(), "training_control_3");
    // Discards the events of the way here, so the loop sees those of the rest alone.
    app.events();
    std::vector<int> cue_frames;
    int prompt_frame = 0;
    // Runs 90 frames past the end, so a late or repeated cue would be recorded too. A tap takes
    // the place of a plain frame, which keeps f in step with the countdown.
    for (int f = 1; f <= rest_frames + 90; ++f) {
        if (f == c.tap_frame)
            app.tap(320, c.y);
        else
            app.frames(1);
        for (const auto& e : app.events_like("cue")) {
            EXPECT_EQ(e, "cue \"rest-over\"");
            cue_frames.push_back(f);
        }
        if (prompt_frame == 0 && app.screen_kind() == "training_control_2") prompt_frame = f;
    }
    // A touch that leaves the cue in place missed the band. At frame 900, y 850 brings the prompt
    // at 900, while y 799 leaves it at 1800.
    const bool skipped = c.tap_frame != 0 && !c.cued;
    EXPECT_EQ(prompt_frame, skipped ? c.tap_frame : rest_frames);
    EXPECT_EQ(cue_frames, c.cued ? std::vector<int>{rest_frames} : std::vector<int>{});
    EXPECT_EQ(app.runtime.state.set, 2);
}

// A skip in the very frame the countdown ends still counts as a skip and silences the cue. The
// band's edge at 900 is outside it.
INSTANTIATE_TEST_SUITE_P(Rests, RestCue,
                         testing::Values(CueCase{"WaitedOut", 0, 0, true}, CueCase{"SkippedHalfWay", 900, 850, false},
                                         CueCase{"SkippedInItsLastFrameBeforeRunningOut", rest_frames - 1, 850, false},
                                         CueCase{"SkippedInTheFrameItRunsOut", rest_frames, 850, false},
                                         CueCase{"TouchedOutsideTheBandAsItRunsOut", rest_frames, 500, true},
                                         CueCase{"TouchedOnTheBandsEdgeAsItRunsOut", rest_frames, 900, true},
                                         CueCase{"TouchedOutsideTheBandHalfWay", 900, 799, true}),
                         [](const testing::TestParamInfo<CueCase>& row) { return std::string(row.param.name); });

TEST(RestCueDay, EachRestIsToldOnceWithTheNextSetAndTheLastSetHasNone) {
    TempDir dir;
    RestSpy spy;
    // The app holds a pointer to the spy, so the spy is declared first and destroyed after it.
    HeadlessApp app(dir.path(), march_first_2026(), false, {}, ServiceOverrides{.rest = &spy});
    write_file(dir.file("savedata.ini"), "[save1]\nFirsttime=0\nProgress=611\n");
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) app.frame();
    };
    app.runtime.launch();
    frames(15);
    app.frame(Touch{320, 640});
    app.frame(Touch{320, 750});
    for (int set = 1; set <= 5; ++set) {
        frames(15);
        app.frame(Touch{320, 850});
        // The day ends with the fifth set, so there is no rest to wait for.
        if (set == 5) break;
        // Rests 1 and 3 run out, 2 and 4 are skipped.
        if (set % 2 == 1) {
            frames(rest_frames);
        } else {
            frames(15);
            app.frame(Touch{320, 850});
        }
    }
    ASSERT_NE(app.runtime.find("training_control_4"), nullptr);
    // Waits a further full rest, so a message sent after the day's end would show up in the list.
    frames(rest_frames);
    // A start carries the rest's seconds and the size of the next set, from 43 for set 2 to 54 for
    // set 5. An ended rest repeats that size; a skipped one doesn't.
    EXPECT_EQ(spy.told, (std::vector<std::string>{"started 60 43", "over 43", "started 60 29", "skipped",
                                                  "started 60 20", "over 20", "started 60 54", "skipped"}));
}

}  // namespace
}  // namespace trevlo::test
