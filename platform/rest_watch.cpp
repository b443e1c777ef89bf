#include "platform/rest_watch.h"

#include <cmath>

namespace trevlo {

void RestWatch::rest_started(std::int64_t seconds, std::int64_t next_count) {
    started_ = seconds;
    end_.reset();
    cue_.rest_started(seconds, next_count);
}

void RestWatch::rest_skipped() {
    ended();
    cue_.rest_skipped();
}

void RestWatch::cue_rest_over(std::int64_t next_count) {
    ended();
    cue_.cue_rest_over(next_count);
}

void RestWatch::ended() {
    started_.reset();
    end_.reset();
}

void RestWatch::frame_run(double next_deadline) {
    if (!started_) return;
    // The frame that began the rest has run: the one `seconds` seconds on ends it.
    const std::int64_t frames = *started_ * std::llround(1 / frame_seconds_);
    end_ = next_deadline + static_cast<double>(frames - 1) * frame_seconds_;
    started_.reset();
}

}  // namespace trevlo
