// What the app tells the platform of each rest: its length and the next set
// when it starts, then either the cue or the skip, as lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services.h"

namespace trevlo::test {

class RestSpy final : public RestCue {
public:
    void rest_started(std::int64_t seconds, std::int64_t next_count) override {
        told.push_back("started " + std::to_string(seconds) + " " + std::to_string(next_count));
    }
    void rest_skipped() override { told.push_back("skipped"); }
    void cue_rest_over(std::int64_t next_count) override { told.push_back("over " + std::to_string(next_count)); }
    std::vector<std::string> told;
};

}  // namespace trevlo::test
