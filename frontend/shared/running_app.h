// The app as a front end with a window or a page runs it: the runtime, the
// frame loop that drives it by the wall clock, and the watch over the rest
// between two sets, which tells a hidden front end when to wake for its cue.
// The desktop and the browser each hold one and step it the same way.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "app/frame_loop.h"
#include "app/runtime.h"
#include "app/settings.h"
#include "platform/rest_watch.h"
#include "platform/services.h"

namespace trevlo {

class RunningApp {
public:
    // The front end's services for the runtime, given the rest watch to hand
    // it as its rest cue.
    using Services = std::function<Platform(RestCue& rest_watch)>;

    // `cue` is the front end's own cue at the end of a rest: the watch passes
    // on to it what the app tells. The loop starts at `start` seconds and runs
    // at most `most_per_step` frames in one step.
    RunningApp(RestCue& cue, const Services& services, double start, AppSettings settings = {},
               std::int64_t most_per_step = FrameLoop::most_caught_up);
    RunningApp(const RunningApp&) = delete;
    RunningApp& operator=(const RunningApp&) = delete;

    // As on a device: the first screens.
    void launch() { runtime_.launch(); }
    // A touch-down for a coming frame.
    void touch(Touch t) { loop_.touch(t); }
    // Runs the frames due at `now` (the oldest touch-down waiting in the last
    // of them), each followed by the watch, so that a rest begun in one of
    // them is known with its end; returns how many ran.
    std::int64_t run_frames(double now);

    // When the rest under way runs out, on the loop's clock; none when none is.
    std::optional<double> rest_end() const { return rest_.end(); }
    // Whether a rest under way has run out by `now`: a hidden front end runs
    // the frames due then, for the cue.
    bool rest_over_by(double now) const { return rest_.end() && now >= *rest_.end(); }

    Runtime& runtime() { return runtime_; }
    const Runtime& runtime() const { return runtime_; }
    const FrameLoop& loop() const { return loop_; }

private:
    RestWatch rest_;
    Platform platform_;
    Runtime runtime_;
    FrameLoop loop_;
};

}  // namespace trevlo
