// The frame loop that every front end drives: touch-downs wait in a queue for
// the next frame, frames fall due 30 a second by the wall clock from the start,
// and frames missed (the window hidden, the tab in the background, the system
// suspended) fall due together on return, so that countdowns keep to real
// time; but at most `most_caught_up` of them, beyond which the missed time is
// dropped. The time is handed in, in seconds on any clock that only goes on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "app/runtime.h"

namespace trevlo {

class FrameLoop {
public:
    static constexpr double frame_seconds = 1.0 / 30;
    // Ten minutes of frames.
    static constexpr std::int64_t most_caught_up = 30 * 60 * 10;
    static constexpr std::size_t most_queued_touches = 8;

    using RunFrame = std::function<void(std::optional<Touch>)>;

    // `most_per_step` frames at most run in one step; the others due stay due
    // for the next steps, so that a front end can keep answering meanwhile.
    explicit FrameLoop(double start_seconds, std::int64_t most_per_step = most_caught_up,
                       std::int64_t most_caught_up_frames = most_caught_up);

    // A touch-down for a coming frame; one beyond most_queued_touches waiting is dropped.
    void touch(Touch t);
    const std::deque<Touch>& touches() const { return touches_; }

    // Runs the frames due at `now`, the oldest waiting touch-down in the last
    // of them; returns how many ran.
    std::int64_t step(double now, const RunFrame& run);
    // How many frames are due at `now`, without running them.
    std::int64_t due(double now) const;
    // When the next frame falls due, in the same seconds as `now`.
    double next_deadline() const { return start_ + static_cast<double>(run_) * frame_seconds; }

private:
    double start_;
    std::int64_t most_per_step_;
    std::int64_t most_caught_up_;
    std::int64_t run_ = 0;
    std::deque<Touch> touches_;
};

}  // namespace trevlo
