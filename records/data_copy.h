// Copies of savedata.ini kept outside the app: the check a copy passes
// before it replaces the data in use, and the training log as CSV. Pure
// functions over the file's text, shared by the desktop's commands and the
// browser page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/datetime.h"

namespace trevlo {

// Larger than any savedata.ini the app could write in a lifetime of training.
inline constexpr std::size_t savedata_size_limit = 16u << 20;

struct SavedataSummary {
    std::int64_t days = 0;
    std::int64_t total = 0;
};

struct SavedataCheck {
    bool ok = false;
    // Why the file is refused, in plain words: "This file is ...".
    std::string problem;
    SavedataSummary summary;
};

// Whether a whole file is this app's data, undamaged: only the app's
// sections and keys, every value of its kind, and a log of exactly one
// entry of each kind for each training day counted.
SavedataCheck check_savedata(std::string_view text);

// The data as the app reads it, in the app's own form: save1's five values
// where the app can read them, and the log's entries under the day indices
// below Day; what the app never reads (other sections and keys, lines it
// cannot take in, entries it never reaches) is left out. What a backup
// writes: the app shows the same figures from it as from the text.
std::string savedata_as_read(std::string_view text);

// The training days and squat total as the app reads them from the text.
SavedataSummary summarise_savedata(std::string_view text);

// The training log, oldest day first: a header line "date,squats", then one
// line a day with its date as YYYY-MM-DD.
std::string training_log_csv(std::string_view text);

// A key of the log's sections as the log writes it (decimal, no sign, no
// leading zero) as its day index; none for any other key.
std::optional<std::int64_t> log_day_index(std::string_view key);

// A date as the log writes it (5/3/2026); none when it is not one, or names
// a day that no calendar has (31/2/2026, 29/2/2100).
std::optional<CivilDate> log_date(std::string_view text);

// A date as the log writes it (5/3/2026) as YYYY-MM-DD; empty when it is not one.
std::string iso_date(std::string_view log_date);

// "1 training day, 35 squats".
std::string describe(const SavedataSummary& summary);

}  // namespace trevlo
