/*
 * Wires the runtime to its platform services, several of which share one log; a frame steps the
 * social client, the runtime, then the clock, so the run sees the time before it advances.
 */
#include "frontend/headless_app.h"

namespace trevlo {

HeadlessApp::HeadlessApp(const std::string& data_dir, double start, bool ios, AppSettings settings)
    : store(files, data_dir),
      clock(start),
      dialogs(log),
      notifications(log),
      system(log, ios),
      audio(log),
      social(log),
      ads(log),
      platform{store, clock, dialogs, notifications, random, system, audio, social, ads},
      runtime(platform, std::move(settings)) {}

void HeadlessApp::frame(std::optional<Touch> touch) {
    social.frame_passed();
    runtime.run_frame(touch);
    clock.frame_passed();
}

}  // namespace trevlo
