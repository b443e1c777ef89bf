/*
 * Makes the front end's services around the rest watch, then runs the due frames, showing the
 * watch each frame's next deadline.
 */
#include "frontend/shared/running_app.h"

#include <utility>

namespace trevlo {

// Member order counts: `rest_` must exist before `services(rest_)`.
RunningApp::RunningApp(RestCue& cue, const Services& services, double start, AppSettings settings,
                       std::int64_t most_per_step)
    : rest_(cue, FrameLoop::frame_seconds),
      platform_(services(rest_)),
      runtime_(platform_, std::move(settings)),
      loop_(start, most_per_step) {}

std::int64_t RunningApp::run_frames(double now) {
    return loop_.step(now, [this](std::optional<Touch> touch) {
        runtime_.run_frame(touch);
        rest_.frame_run(loop_.next_deadline());
    });
}

}  // namespace trevlo
