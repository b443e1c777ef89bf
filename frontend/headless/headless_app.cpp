/*
 * Wires the recording services and the caller's overrides into one platform, then runs the app on
 * it frame by frame. Members are built in the order the class declares them, so the log exists
 * before its recorders, and the platform before the runtime.
 */
#include "frontend/headless/headless_app.h"

namespace trevlo {

namespace {

// Picks by reference without taking ownership; a null override falls back to the recorder.
template <class Service, class Own>
Service& either(Service* given, Own& own) {
    return given != nullptr ? *given : own;
}

}  // namespace

HeadlessApp::HeadlessApp(const std::string& data_dir, double start, bool ios, AppSettings settings,
                         const ServiceOverrides& overrides)
    : store(files, data_dir),
      clock(start),
      dialogs(log),
      notifications(log),
      system(log, ios),
      audio(log),
      social(log),
      ads(log),
      platform{.store = store,
               .clock = either<Clock>(overrides.clock, clock),
               .dialogs = either<Dialogs>(overrides.dialogs, dialogs),
               .notifications = either<Notifications>(overrides.notifications, notifications),
               .random = either<Randomness>(overrides.random, random),
               .awake = system,
               .os = system,
               .links = either<Links>(overrides.links, system),
               .log = system,
               .rooms = system,
               .rest = either<RestCue>(overrides.rest, system),
               .audio = either<Audio>(overrides.audio, audio),
               .social = either<SocialClient>(overrides.social, social),
               .ads = either<AdSdk>(overrides.ads, ads)},
      runtime(platform, std::move(settings)) {}

// The clock steps after the run, so the first frame sees it before any step. An overridden clock
// or social client is not advanced here.
void HeadlessApp::frame(std::optional<Touch> touch) {
    social.frame_passed();
    runtime.run_frame(touch);
    clock.frame_passed();
}

}  // namespace trevlo
