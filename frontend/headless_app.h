// The app on the recording platform services, over savedata.ini in one
// folder: what the headless driver, the tests and the benchmarks run.
#pragma once

#include <optional>
#include <string>

#include "app/runtime.h"
#include "app/settings.h"
#include "platform/headless/recording.h"
#include "platform/ini_store.h"
#include "platform/posix/posix_file_ops.h"

namespace trevlo {

class HeadlessApp {
public:
    HeadlessApp(const std::string& data_dir, double start, bool ios, AppSettings settings = {});
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    // One frame with the touch-down, if any; the social client and the clock move on with it.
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
