// The rules of a training day that read the programme table: the starting
// code of a first run, the rest between sets, the feedback transition and the
// reminder's quotes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "programme/programme_table.h"

namespace trevlo {

// The code a confirmed first-run answer starts the programme on: 111 up to
// 10, 112 from 11 to 29, 113 from 30 on.
Code starting_code(std::int64_t answer);

// The rest before the next set: the programme's rest for `code`, or 60
// seconds, the rest of a first training day, for a code outside the table.
int rest_length(Code code);

enum class Feedback { too_hard, just_right, too_easy };
enum class Closing { done, level_completed, programme_completed };

struct FeedbackOutcome {
    // Nothing for a finished code outside the table.
    std::optional<Code> next_code;
    Closing screen = Closing::done;
};

// The next code and closing screen for the day just trained and the answer.
FeedbackOutcome feedback_outcome(Code finished, Feedback answer);

// The bodies of the reminder, one chosen at random for each completed day.
extern const std::array<std::string_view, 16> reminder_quotes;

}  // namespace trevlo
