// When frames are due: 30 a second by the wall clock from the start. Frames
// missed (the window hidden, the app in the background, the system suspended)
// fall due together on return, so that countdowns keep to real time; but at
// most `most_caught_up` of them, beyond which the missed time is dropped.
#pragma once

#include <cstdint>

namespace trevlo {

class FrameSchedule {
public:
    explicit FrameSchedule(double start_seconds, double frame_seconds = 1.0 / 30,
                           std::int64_t most_caught_up = 30 * 60 * 10)
        : start_(start_seconds), frame_(frame_seconds), most_(most_caught_up) {}

    // How many frames to run now; they count as run.
    std::int64_t take_due(double now) {
        if (now < next_deadline()) return 0;
        // The small allowance keeps a frame due exactly at its deadline.
        std::int64_t due = static_cast<std::int64_t>((now - start_) / frame_ + 1e-6) + 1 - run_;
        if (due <= 0) return 0;
        if (due > most_) {
            run_ += due - most_;
            due = most_;
        }
        run_ += due;
        return due;
    }

    // When the next frame falls due, in the same seconds as `now`.
    double next_deadline() const { return start_ + static_cast<double>(run_) * frame_; }

private:
    double start_;
    double frame_;
    std::int64_t most_;
    std::int64_t run_ = 0;
};

}  // namespace trevlo
