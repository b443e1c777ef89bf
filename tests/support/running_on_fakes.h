// The app as the front ends run it (RunningApp: runtime, frame loop, rest
// watch) on the recording services, for a user past the first run whose
// training day starts with two sets and a rest of a minute; its rests are
// told to `cue`, its loop started at 0 s.
#pragma once

#include <cstdint>

#include "frontend/shared/running_app.h"
#include "platform/headless/recording.h"
#include "platform/ini_store.h"
#include "platform/posix/posix_file_ops.h"
#include "platform/random.h"
#include "support/fixture.h"
#include "support/rest_spy.h"

namespace trevlo::test {

struct RunningOnFakes {
    explicit RunningOnFakes(std::int64_t most_per_step = FrameLoop::most_caught_up) : most_per_step_(most_per_step) {}

    TempDir dir;
    const bool written = (write_file(dir.file("savedata.ini"), "[save1]\nFirsttime=0\nProgress=111\n"), true);
    PosixFileOps files;
    IniStore store{files, dir.path()};
    EventLog log;
    ManualClock clock{march_first_2026()};
    RecordingDialogs dialogs{log};
    RecordingNotifications notifications{log};
    SeededRandom random;
    RecordingSystem system{log, false};
    RecordingAudio audio{log};
    SimulatedSocialClient social{log};
    SimulatedAdSdk ads{log};
    RestSpy cue;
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
};

}  // namespace trevlo::test
