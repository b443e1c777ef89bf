// The progress figures worked out from savedata.ini's text: the calendar's
// cells, the runs, the best day, the curve and the place in the programme,
// for ordinary logs and odd ones.
#include "records/progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include <string>
#include <utility>
#include <vector>

#include "programme/programme_table.h"
#include "support/logged_days.h"
#include "support/names.h"

namespace trevlo {
namespace {

// Thursday 5 March 2026.
constexpr CivilDate today{2026, 3, 5};

using test::Logged;

// The total is stored beside the log and not worked out from it, so tests of the curve, the runs
// and the calendar can leave it at 0.
std::string savedata(const std::vector<Logged>& log, std::int64_t total = 0, std::int64_t code = 111) {
    return test::savedata_of(log, total, code);
}

// Day numbers count from 1 January 1970, which is day 0, so the distance between two dates is a
// plain subtraction.
std::int64_t day_of(const CivilDate& d) { return days_from_civil(d); }

TEST(ProgressCalendar, EndsWithTodaysWeekAndStartsOnAMonday52WeeksBefore) {
    const Progress p = progress_of(savedata({}), today);
    const std::int64_t first = p.first_day;
    EXPECT_EQ(civil_from_days(first).year, 2025);
    // 1970-01-05 was a Monday.
    EXPECT_EQ(((first - 4) % 7 + 7) % 7, 0);
    // Today's week began on Monday 2 March 2026, and 52 weeks before that is Monday 3 March 2025.
    // Thursday is three days after its Monday, which gives 367.
    EXPECT_EQ(day_of(today) - first, 52 * 7 + 3) << "Thursday is the fourth day of its week";
    // Only cells up to and including today count as shown, 368 here; Friday to Sunday of the last
    // week are left out.
    EXPECT_EQ(p.shown_cells, 52 * 7 + 4);
    EXPECT_EQ(p.calendar_days, 0);
    for (const CalendarDay& d : p.calendar) EXPECT_EQ(d, CalendarDay{});
}

TEST(ProgressCalendar, ShadesTheCellsOfLoggedDaysByTheirSquats) {
    // Two training days on 3 March make one cell of their sum, the best of the calendar.
    const Progress p = progress_of(
        savedata({{"1/3/2026", 19}, {"3/3/2026", 40}, {"3/3/2026", 40}, {"5/3/2026", 21}, {"4/3/2026", 0}}), today);
    // The calendar holds one cell a day, starting at first_day, so a date's cell is its distance
    // from there. Nothing checks the index, so pass only dates of 2026 that the calendar covers.
    const auto cell = [&](int day, int month) {
        return p.calendar[static_cast<std::size_t>(day_of({2026, month, day}) - p.first_day)];
    };
    // The shade is relative to the best cell, here 80. A quarter of that is 20, so 19 gets shade 1
    // and 21 gets shade 2, while the best cell itself gets 4.
    EXPECT_EQ(cell(3, 3), (CalendarDay{80, true, 4}));
    EXPECT_EQ(cell(1, 3), (CalendarDay{19, true, 1}));
    EXPECT_EQ(cell(5, 3), (CalendarDay{21, true, 2}));
    EXPECT_EQ(cell(4, 3), (CalendarDay{0, true, 1})) << "a day of 0 squats still shows";
    EXPECT_EQ(cell(2, 3), CalendarDay{});
    // Five entries fall on four dates: the calendar counts dates, whereas logged counts entries.
    EXPECT_EQ(p.calendar_days, 4);
    EXPECT_EQ(p.calendar_most, 80);
    EXPECT_EQ(p.logged, 5);
}

TEST(ProgressCalendar, MarksTheFirstOfEachMonthInItsColumn) {
    const Progress p = progress_of(savedata({}), today);
    ASSERT_FALSE(p.months.empty());
    for (const Progress::MonthMark& m : p.months) {
        // The year is that of the column's Monday. For January that can be the old year: 1 January
        // 2026 is in the column of Monday 29 December 2025, so this works out 1 January 2025, far
        // before the column. The next line therefore lets month 1 pass.
        const std::int64_t first = day_of({civil_from_days(p.first_day + m.column * 7).year, m.month, 1});
        EXPECT_TRUE(first >= p.first_day + m.column * 7 || m.month == 1) << m.month;
    }
    EXPECT_EQ(p.months.back().month, 3);
    // 1 March 2026 is the Sunday of its week, 363 days after the first Monday. Whole division by 7
    // gives column 51, the last but one.
    EXPECT_EQ(p.months.back().column, static_cast<int>((day_of({2026, 3, 1}) - p.first_day) / 7));
    EXPECT_EQ(p.months.size(), 12u) << "April 2025 is before the first Monday";
}

// The name may be free text, since name_from turns it into one that GoogleTest accepts. No value
// in best means that no day qualifies.
struct RunCase {
    const char* name;
    std::vector<Logged> log;
    std::int64_t longest;
    std::int64_t current;
    std::optional<BestDay> best;
};

class ProgressRuns : public ::testing::TestWithParam<RunCase> {};

// A run goes on while the next date is at most two days later, and its length counts dates trained
// on, not the days between. The current run also needs its last date to be at most two days before
// today: training on 3 March still counts on the 5th, training on 2 March does not.
TEST_P(ProgressRuns, AreCountedInTrainingDaysKeptWithinTwoDays) {
    const Progress p = progress_of(savedata(GetParam().log), today);
    EXPECT_EQ(p.longest_run, GetParam().longest);
    EXPECT_EQ(p.current_run, GetParam().current);
    EXPECT_EQ(p.best, GetParam().best);
}

// Entries of one date are summed before the best day is chosen, and the date is shown as its first
// entry wrote it. On a tie the entry that comes first in the log wins, not the earliest date: the
// out-of-order log gives 5/3/2026. Entries without a readable date are never added together and
// take no part in a run, yet one of them can be the best day, as the 70 under "None" shows.
INSTANTIATE_TEST_SUITE_P(
    Logs, ProgressRuns,
    ::testing::Values(
        RunCase{"nothing logged", {}, 0, 0, std::nullopt},
        RunCase{"three days in a row to today",
                {{"3/3/2026", 19}, {"4/3/2026", 23}, {"5/3/2026", 26}},
                3,
                3,
                BestDay{26, "5/3/2026"}},
        RunCase{"every other day keeps the run",
                {{"25/2/2026", 19}, {"27/2/2026", 23}, {"1/3/2026", 26}, {"3/3/2026", 33}},
                4,
                4,
                BestDay{33, "3/3/2026"}},
        RunCase{"three days apart breaks it",
                {{"20/2/2026", 50}, {"21/2/2026", 19}, {"24/2/2026", 19}, {"2/3/2026", 19}},
                2,
                0,
                BestDay{50, "20/2/2026"}},
        RunCase{"the run ended three days ago", {{"1/3/2026", 19}, {"2/3/2026", 19}}, 2, 0, BestDay{19, "1/3/2026"}},
        RunCase{"two days on one date are one day of the run, and of the best day",
                {{"4/3/2026", 19}, {"4/3/2026", 35}, {"5/3/2026", 35}},
                2,
                2,
                BestDay{54, "4/3/2026"}},
        // The best day is the calendar's darkest cell: two days of 30 beat one of 40.
        RunCase{"the best day is the date's sum",
                {{"1/2/2026", 30}, {"1/2/2026", 30}, {"2/2/2026", 40}},
                2,
                0,
                BestDay{60, "1/2/2026"}},
        RunCase{"one date however written",
                {{"4/3/2026", 20}, {"5/3/2026", 30}, {"04/03/2026", 20}},
                2,
                2,
                BestDay{40, "4/3/2026"}},
        RunCase{"entries without a date are a day each",
                {{"None", 20}, {"None", 20}, {"5/3/2026", 30}},
                1,
                1,
                BestDay{30, "5/3/2026"}},
        RunCase{"out of order", {{"5/3/2026", 10}, {"1/3/2026", 10}, {"3/3/2026", 10}}, 3, 3, BestDay{10, "5/3/2026"}},
        RunCase{"a day in the future keeps no run and is no best day",
                {{"4/3/2026", 19}, {"6/3/2026", 99}},
                1,
                1,
                BestDay{19, "4/3/2026"}},
        RunCase{"dates that are none",
                {{"None", 70}, {"31/2/2026", 10}, {"", 5}, {"5/3/2026", 9}},
                1,
                1,
                BestDay{70, "None"}},
        RunCase{"no squats is no best day", {{"5/3/2026", 0}}, 1, 1, std::nullopt},
        RunCase{"across a new year",
                {{"31/12/2025", 1}, {"2/1/2026", 1}, {"3/1/2026", 1}},
                3,
                0,
                BestDay{1, "31/12/2025"}}),
    [](const ::testing::TestParamInfo<RunCase>& c) { return test::name_from(c.param.name); });

TEST(ProgressCurve, IsTheLogsSumAfterEachDaySampledDownForALongLog) {
    const Progress short_log = progress_of(savedata({{"1/3/2026", 19}, {"None", 23}, {"5/3/2026", 26}}), today);
    // The curve starts at 0 and then has the running sum after each entry: 19, 19 + 23 = 42, 42 +
    // 26 = 68. The entry without a date counts here, although the calendar has no cell for it.
    EXPECT_EQ(short_log.curve, (std::vector<std::int64_t>{0, 19, 42, 68}));
    EXPECT_EQ(short_log.curve.back(), 68);

    // All the entries share one date, which shows that the curve steps by entry and not by date.
    std::vector<Logged> log(1000, Logged{"5/3/2026", 2});
    const Progress long_log = progress_of(savedata(log), today);
    // One point is the 0 at the start, the others are samples. The last sample has to be the full
    // sum, or the curve would end below the log's real figure.
    ASSERT_EQ(long_log.curve.size(), static_cast<std::size_t>(most_curve_points + 1));
    EXPECT_EQ(long_log.curve.back(), 2000);
    EXPECT_TRUE(std::is_sorted(long_log.curve.begin(), long_log.curve.end()));
    // With 2 squats an entry, the first sample shows how many entries it covers: 1000 divided by
    // the number of samples, rounded down.
    EXPECT_EQ(long_log.curve[1], 2 * (1000 / most_curve_points));
}

TEST(ProgressOddLogs, ReadOnlyTheEntriesBelowDayAndNeverOverflow) {
    // Day says 2: the third entry is beyond the log, as the record pages read it.
    std::string text = savedata({{"4/3/2026", 9223372036854775807}, {"5/3/2026", 9223372036854775807}});
    // None of these added entries may count: index 2 is not below Day, 07 is not written as a
    // plain index, and -1 is below 0.
    text += "[Date]\n2=5/3/2026\n07=5/3/2026\n-1=5/3/2026\n[Dailytotal]\n2=500\n-1=7\n";
    const Progress p = progress_of(text, today);
    EXPECT_EQ(p.logged, 2);
    // Two counts of the largest 64-bit value must stop at that value. A plain signed addition
    // would overflow, which is undefined behaviour in C++.
    EXPECT_EQ(p.curve.back(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(p.calendar_most, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(p.current_run, 2);

    const Progress negative = progress_of(savedata({{"5/3/2026", -40}}), today);
    // A negative count does not pull the curve below 0, and it cannot make a best day.
    EXPECT_EQ(negative.curve.back(), 0);
    EXPECT_FALSE(negative.best);

    // A Day far beyond its entries reads only the entries there are.
    const Progress huge = progress_of("[save1]\nDay=9000000000000000000\n[Dailytotal]\n3=20\n", today);
    // The one entry has a count but no date and still counts as logged. Stepping through every
    // index below this Day would never finish in practice, while the stored figure itself is
    // passed on unchanged.
    EXPECT_EQ(huge.logged, 1);
    EXPECT_EQ(huge.days, 9000000000000000000);
}

TEST(ProgressOddLogs, AHundredThousandDaysAreReadWhole) {
    std::vector<Logged> log;
    // Adding i moves the date on by i days, so every entry has a date of its own and no two are
    // merged.
    for (int i = 0; i < 100000; ++i) log.push_back({date_text(datetime_from_civil({{2000, 1, 1}, 12, 0, 0}) + i), 19});
    const Progress p = progress_of(savedata(log, 1900000), today);
    EXPECT_EQ(p.logged, 100000);
    // The curve takes in the whole log, days after today included: 100000 times 19. The runs and
    // the calendar below stop at today.
    EXPECT_EQ(p.curve.back(), 1900000);
    EXPECT_EQ(p.curve.size(), static_cast<std::size_t>(most_curve_points + 1));
    // 2000-01-01 plus 99999 days is in 2273: all after today but the first 9561.
    EXPECT_EQ(p.longest_run, day_of(today) - day_of({2000, 1, 1}) + 1);
    // The log has an entry for today, so the run that reaches today is also the longest.
    EXPECT_EQ(p.current_run, p.longest_run);
    EXPECT_EQ(p.calendar_days, p.shown_cells);
}

// A code's digits are level, day and difficulty in that order, so 212 is level 2, day 1, Normal.
// Each of the 8 x 3 x 3 codes has to come back as the three numbers it was made from.
TEST(ProgressPlace, IsTheStoredCodesLevelDayAndDifficultyForEveryCode) {
    int codes = 0;
    for (int level = 1; level <= 8; ++level)
        for (int day = 1; day <= 3; ++day)
            for (int difficulty = 1; difficulty <= 3; ++difficulty) {
                const Code code = make_code(level, day, difficulty);
                const Progress p = progress_of(savedata({}, 0, code), today);
                EXPECT_EQ(p.place, (ProgrammePlace{level, day, difficulty})) << code;
                EXPECT_EQ(place_text(p), "Level " + std::to_string(level) + ", day " + std::to_string(day) + ", " +
                                             std::string(difficulty_name(difficulty)));
                ++codes;
            }
    // Guards the loops themselves: if one of them ran short, the checks inside would pass without
    // having covered the programme.
    EXPECT_EQ(codes, 72);
    // Read as digits, 140 would be level 1, day 4, difficulty 0, and neither of the last two
    // exists. Such a code gives no place, and the text names the code instead.
    const Progress odd = progress_of(savedata({}, 0, 140), today);
    EXPECT_FALSE(odd.place);
    EXPECT_EQ(place_text(odd), "Code 140 is not in the programme");
    EXPECT_EQ(progress_of(std::string_view(""), today).place, (ProgrammePlace{1, 1, 1})) << "no file: code 111";
}

TEST(ProgressLines, TellTheFiguresInWords) {
    // With nothing logged, one sentence takes the place of the lines on the last weeks, the best
    // day and the runs.
    EXPECT_EQ(progress_lines(progress_of(std::string_view(""), today)),
              (std::vector<std::string>{"Lifetime total: 0 squats in 0 training days",
                                        "No training day yet: your first one starts the calendar.",
                                        "Programme: Level 1, day 1, Easy"}));
    // The 53 weeks are the 52 full ones before today's week and that week itself. The total of 54
    // is the stored one, here equal to 19 + 35.
    EXPECT_EQ(progress_lines(progress_of(savedata({{"4/3/2026", 19}, {"5/3/2026", 35}}, 54, 212), today)),
              (std::vector<std::string>{"Lifetime total: 54 squats in 2 training days",
                                        "Last 53 weeks: 2 training days", "Best day: 35 squats on 5/3/2026",
                                        "Current run: 2 training days, longest run: 2 training days",
                                        "Programme: Level 2, day 1, Normal"}));
}

// A file edited by hand with figures below 0: said as the record page shows
// them (-100 and -5), never as "-5 training days".
TEST(ProgressLines, FiguresBelowZeroAreSaidAsTheRecordPageShowsThem) {
    // One figure below 0 is enough to change the wording of the whole line, so the pairs try both
    // below 0 and then each alone.
    for (const auto& [total, days] : {std::pair{-100, -5}, std::pair{-100, 3}, std::pair{40, -5}}) {
        const std::string text = "[save1]\nTotal=" + std::to_string(total) + "\nDay=" + std::to_string(days) + "\n";
        const Progress p = progress_of(std::string_view(text), today);
        // The figures keep their sign in the result; only the wording of the first line depends on
        // it.
        EXPECT_EQ(p.total, total);
        EXPECT_EQ(p.days, days);
        EXPECT_EQ(progress_lines(p).front(), "Total Number of Squats Done: " + std::to_string(total) +
                                                 ", Total Number of Training Days: " + std::to_string(days));
    }
}

}  // namespace
}  // namespace trevlo
