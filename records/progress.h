// The user's progress as a picture shows it, worked out from savedata.ini's
// text alone: a calendar of the last 53 weeks, the lifetime total after each
// training day, the runs of training days kept within the reminder's two
// days, the best day and the place in the programme. Pure functions, shared
// by the desktop (its overlay and its `progress` command) and the browser
// page; the art draws the picture from it (frontend/art/progress_art.h).
//
// The log is read as the record pages read it: the entries under the day
// indices below Day, a date and a count each. Entries whose date is not one
// count in the curve and the best day but have no place in time; days after
// `today` (a clock set back) are not on the calendar, keep no run and are no
// best day. The best day is the calendar's: the sum of a date's training days.
// save1's Total and Day are shown as the record page shows them, also below
// 0 (a file edited by hand), and never with a count's words after them there.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datetime.h"
#include "platform/ini_store.h"

namespace trevlo {

inline constexpr int calendar_weeks = 53;
inline constexpr int calendar_cells = calendar_weeks * 7;
// The most points of the total's curve: a long log is sampled down to them.
inline constexpr int most_curve_points = 120;
// A run goes on while the next training day comes at most this many days after the one before.
inline constexpr int run_gap_days = 2;

struct CalendarDay {
    // The day's squats, summed over its training days.
    std::int64_t squats = 0;
    // A training day was logged on it (also one of 0 squats).
    bool trained = false;
    // How dark its cell is: 0 for no training, else 1 to 4 by its squats
    // against the most squats of a day on the calendar.
    int shade = 0;
    bool operator==(const CalendarDay&) const = default;
};

// The date with the most squats, summed over its training days as the
// calendar sums them.
struct BestDay {
    std::int64_t squats = 0;
    // As the log wrote it; empty when the entry has no date.
    std::string date;
    bool operator==(const BestDay&) const = default;
};

struct ProgrammePlace {
    int level = 1;       // 1..8
    int day = 1;         // 1..3
    int difficulty = 1;  // 1 easy, 2 normal, 3 hard
    bool operator==(const ProgrammePlace&) const = default;
};

struct Progress {
    // save1's Total and Day, as the record page shows them.
    std::int64_t total = 0;
    std::int64_t days = 0;
    // The log's entries read.
    std::int64_t logged = 0;

    // The calendar, a column a week, Monday first; the last column is today's
    // week, and its days after today are `calendar_cells - shown_cells`.
    std::int64_t first_day = 0;  // days since 1970-01-01 of the first cell
    std::array<CalendarDay, calendar_cells> calendar{};
    int shown_cells = 0;
    // Calendar days with training, and the most squats of one of them.
    std::int64_t calendar_days = 0;
    std::int64_t calendar_most = 0;
    // The months that begin on the calendar: the column of each first day.
    struct MonthMark {
        int column = 0;
        int month = 1;  // 1..12
        bool operator==(const MonthMark&) const = default;
    };
    std::vector<MonthMark> months;

    // The log's squats summed after each training day, in the log's order:
    // 0 first, then at most most_curve_points points, the last the whole sum.
    std::vector<std::int64_t> curve;

    std::int64_t longest_run = 0;
    std::int64_t current_run = 0;
    std::optional<BestDay> best;

    // Where the stored progress code stands; none for a code that is not
    // one of the programme's.
    std::optional<ProgrammePlace> place;
    std::int64_t code = 111;
};

Progress progress_of(const IniDocument& savedata, const CivilDate& today);
Progress progress_of(std::string_view savedata_text, const CivilDate& today);

// "Easy", "Normal", "Hard".
std::string_view difficulty_name(int difficulty);
// "Level 3, day 2, Normal", or what stands in its place for a code outside the programme.
std::string place_text(const Progress& progress);

// "1 training day", "3 training days".
std::string training_days_text(std::int64_t n);

// The figures of the picture as a few lines of plain text, for screen readers.
std::vector<std::string> progress_lines(const Progress& progress);

}  // namespace trevlo
