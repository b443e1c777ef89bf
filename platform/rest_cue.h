// What the user is told when a rest runs out by itself, in the same words on
// every front end, and which parts of that cue the user wants.
#pragma once

#include <cstdint>
#include <string>

namespace trevlo {

// A whole number in English words, lower case: 105 is "one hundred and five",
// -3 is "minus three".
std::string number_in_words(std::int64_t n);

struct RestOverWords {
    // "Rest is over"
    std::string title;
    // "Next set: 7 squats."
    std::string body;
    // "Rest is over. Seven squats now."
    std::string speech;
};

RestOverWords rest_over_words(std::int64_t next_count);

// What follows a rest under way: "Next: 12 squats, set 3 of 5".
std::string next_set_words(std::int64_t next_count, std::int64_t set, std::int64_t sets = 5);

// The tone and the vibration are on and the voice off unless the user says otherwise.
struct CueChoices {
    bool tone = true;
    bool vibration = true;
    bool voice = false;
};

}  // namespace trevlo
