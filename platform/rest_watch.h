// The instant a rest between two sets ends, on the frame loop's clock, for a
// front end that must wake for it while hidden.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/services.h"

namespace trevlo {

// The app tells a rest's length in the frame that begins it, and the rest
// runs out in the frame `seconds` seconds of frames later. The watch passes
// what the app tells on to the front end's own cue.
class RestWatch final : public RestCue {
public:
    // `frame_seconds`: the length of one frame of the loop that runs the app.
    RestWatch(RestCue& cue, double frame_seconds) : cue_(cue), frame_seconds_(frame_seconds) {}
    void rest_started(std::int64_t seconds, std::int64_t next_count) override;
    void rest_skipped() override;
    void cue_rest_over(std::int64_t next_count) override;

    // Called after each frame run, with the loop's next deadline then.
    void frame_run(double next_deadline);
    // When the rest under way runs out; none when none is under way.
    std::optional<double> end() const { return end_; }
    bool resting() const { return started_ || end_; }

private:
    void ended();

    RestCue& cue_;
    double frame_seconds_;
    std::optional<std::int64_t> started_;
    std::optional<double> end_;
};

}  // namespace trevlo
