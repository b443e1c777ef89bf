/*
 * Turns wall-clock time into whole frames: due compares the clock with run_, the count of frames
 * already accounted for, and step runs that many through the callback, handing over at most one
 * queued touch-down.
 */
#include "app/frame_loop.h"

#include <algorithm>

namespace trevlo {

FrameLoop::FrameLoop(double start_seconds, std::int64_t most_per_step, std::int64_t most_caught_up_frames)
    : start_(start_seconds),
      most_per_step_(std::max<std::int64_t>(1, most_per_step)),
      most_caught_up_(std::max<std::int64_t>(1, most_caught_up_frames)) {}

void FrameLoop::touch(Touch t) {
    if (touches_.size() >= most_queued_touches) return;
    touches_.push_back(t);
}

std::int64_t FrameLoop::due(double now) const {
    // Written as a negation so that a NaN time also gives 0.
    if (!(now >= next_deadline())) return 0;
    // The small allowance keeps a frame due exactly at its deadline.
    const std::int64_t due = static_cast<std::int64_t>((now - start_) / frame_seconds + 1e-6) + 1 - run_;
    return std::max<std::int64_t>(0, due);
}

std::int64_t FrameLoop::step(double now, const RunFrame& run) {
    std::int64_t due = this->due(now);
    if (due <= 0) return 0;
    if (due > most_caught_up_) {
        // Counts the dropped frames as run, moving the deadline forward: with 20000 due and a cap
        // of 18000, 2000 are skipped for good.
        run_ += due - most_caught_up_;
        due = most_caught_up_;
    }
    due = std::min(due, most_per_step_);
    for (std::int64_t i = 0; i < due; ++i) {
        std::optional<Touch> touch;
        if (i + 1 == due && !touches_.empty()) {
            touch = touches_.front();
            touches_.pop_front();
        }
        ++run_;
        run(touch);
    }
    return due;
}

}  // namespace trevlo
