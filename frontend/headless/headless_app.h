// The app on the recording platform services, over savedata.ini in one
// folder: what the headless driver, the tests and the benchmarks run. A test
// hands in the one service it wants otherwise; the others stay recorded.
#pragma once

#include <optional>
#include <string>

#include "app/runtime.h"
#include "app/settings.h"
#include "platform/headless/recording.h"
#include "platform/ini_store.h"
#include "platform/posix/posix_file_ops.h"

namespace trevlo {

// Services to run on instead of the recording ones; each left empty is recorded.
struct ServiceOverrides {
    Clock* clock = nullptr;
    Dialogs* dialogs = nullptr;
    Notifications* notifications = nullptr;
    Randomness* random = nullptr;
    Links* links = nullptr;
    RestCue* rest = nullptr;
    Audio* audio = nullptr;
    SocialClient* social = nullptr;
    AdSdk* ads = nullptr;
};

class HeadlessApp {
public:
    HeadlessApp(const std::string& data_dir, double start, bool ios, AppSettings settings = {},
                const ServiceOverrides& overrides = {});
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    // One frame with the touch-down, if any; the recording social client and clock move on with it.
    void frame(std::optional<Touch> touch = std::nullopt);

    PosixFileOps files;
    IniStore store;
    EventLog log;
    ManualClock clock;
    RecordingDialogs dialogs;
    RecordingNotifications notifications;
    SeededRandom random;
    RecordingSystem system;
    RecordingAudio audio;
    SimulatedSocialClient social;
    SimulatedAdSdk ads;
    Platform platform;
    Runtime runtime;
};

}  // namespace trevlo
