// The runtime, the frame loop and the rest watch as the desktop and the page
// step them: the frames due run with the waiting touch-down in the last, and
// a rest begun in one of them ends on the loop's clock, in the frame that
// gives its cue.
#include "frontend/shared/running_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/recording.h"
#include "platform/ini_store.h"
#include "platform/posix/posix_file_ops.h"
#include "platform/random.h"
#include "support/fixture.h"
#include "support/rest_spy.h"

namespace trevlo {
namespace {

// The app on recording services, its rests told to `cue`, its loop started at 0 s.
struct Running {
    explicit Running(std::int64_t most_per_step = FrameLoop::most_caught_up) : most_per_step_(most_per_step) {}

    test::TempDir dir;
    // A user past the first run, whose training day starts with two sets and a rest of a minute.
    const bool written = (test::write_file(dir.file("savedata.ini"), "[save1]\nFirsttime=0\nProgress=111\n"), true);
    PosixFileOps files;
    IniStore store{files, dir.path()};
    EventLog log;
    ManualClock clock{test::march_first_2026()};
    RecordingDialogs dialogs{log};
    RecordingNotifications notifications{log};
    SeededRandom random;
    RecordingSystem system{log, false};
    RecordingAudio audio{log};
    SimulatedSocialClient social{log};
    SimulatedAdSdk ads{log};
    test::RestSpy cue;
    std::int64_t most_per_step_;
    RunningApp app{cue,
                   [this](RestCue& rest) {
                       return Platform{.store = store,
                                       .clock = clock,
                                       .dialogs = dialogs,
                                       .notifications = notifications,
                                       .random = random,
                                       .awake = system,
                                       .os = system,
                                       .links = system,
                                       .log = system,
                                       .rooms = system,
                                       .rest = rest,
                                       .audio = audio,
                                       .social = social,
                                       .ads = ads};
                   },
                   0.0, AppSettings{}, most_per_step_};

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
