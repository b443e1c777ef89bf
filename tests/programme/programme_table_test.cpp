/*
 * Holds the lookup functions for programme codes against a second copy of the table, written out
 * below as 72 rows. The first test checks that copy by itself, adding up the sets of a row and
 * comparing them with its separately written day total, so the later tests have a sound reference.
 * The lookup is then tested from both sides: a row's code must give that row's values, and numbers
 * outside the rows must give empty results. The remaining tests cover packing digits into a code,
 * the values that hang on the day digit alone, and trends across levels and days.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "programme/programme_table.h"

namespace trevlo {
namespace {

// One row of the reference copy. The day total is redundant on purpose of checking: a slip in a
// set or in the total makes the two disagree.
struct Expected {
    Code code;
    // The squats of the five sets in training order.
    std::array<std::int64_t, 5> sets;
    // Written out, not computed, so it can be compared with the sum of sets: 5 + 3 + 3 + 3 + 5 =
    // 19 for code 111.
    std::int64_t day_total;
};

// The programme as the design gives it, row by row with its day total.
constexpr Expected programme[] = {
    {111, {5, 3, 3, 3, 5}, 19},       {112, {7, 7, 6, 8, 7}, 35},       {113, {14, 15, 10, 9, 13}, 61},
    {121, {6, 5, 4, 5, 3}, 23},       {122, {8, 13, 8, 6, 9}, 44},      {123, {12, 15, 12, 13, 18}, 70},
    {131, {3, 8, 4, 5, 6}, 26},       {132, {12, 12, 9, 9, 11}, 53},    {133, {13, 14, 15, 14, 14}, 70},
    {211, {7, 9, 4, 5, 8}, 33},       {212, {14, 13, 12, 11, 15}, 65},  {213, {19, 19, 15, 13, 21}, 87},
    {221, {6, 9, 5, 6, 10}, 36},      {222, {13, 16, 14, 15, 18}, 76},  {223, {19, 23, 16, 18, 23}, 99},
    {231, {7, 12, 6, 8, 11}, 44},     {232, {15, 15, 16, 13, 21}, 80},  {233, {23, 23, 15, 19, 27}, 107},
    {311, {14, 17, 10, 13, 13}, 67},  {312, {18, 24, 15, 17, 22}, 96},  {313, {18, 26, 17, 19, 28}, 108},
    {321, {14, 14, 15, 11, 16}, 70},  {322, {16, 26, 17, 19, 28}, 106}, {323, {29, 35, 23, 22, 34}, 143},
    {331, {16, 14, 13, 15, 18}, 76},  {332, {24, 27, 22, 21, 29}, 123}, {333, {30, 38, 26, 29, 42}, 165},
    {411, {18, 16, 17, 13, 22}, 86},  {412, {26, 33, 22, 25, 34}, 140}, {413, {27, 33, 25, 29, 43}, 157},
    {421, {17, 24, 18, 16, 24}, 99},  {422, {24, 35, 27, 24, 38}, 148}, {423, {36, 43, 34, 34, 46}, 193},
    {431, {25, 21, 19, 17, 27}, 109}, {432, {33, 38, 34, 30, 45}, 180}, {433, {41, 48, 40, 41, 52}, 222},
    {511, {25, 28, 26, 23, 23}, 125}, {512, {36, 45, 38, 32, 47}, 198}, {513, {46, 57, 43, 34, 50}, 230},
    {521, {24, 23, 27, 26, 26}, 126}, {522, {36, 34, 37, 35, 27}, 169}, {523, {37, 35, 41, 36, 36}, 185},
    {531, {27, 27, 32, 31, 24}, 141}, {532, {35, 36, 34, 35, 33}, 173}, {533, {36, 33, 40, 42, 35}, 186},
    {611, {36, 43, 29, 20, 54}, 182}, {612, {55, 66, 32, 35, 67}, 255}, {613, {65, 67, 45, 42, 77}, 296},
    {621, {25, 27, 35, 32, 29}, 148}, {622, {33, 36, 43, 42, 36}, 190}, {623, {41, 43, 51, 52, 43}, 230},
    {631, {31, 28, 37, 33, 34}, 163}, {632, {44, 43, 56, 47, 48}, 238}, {633, {48, 49, 58, 53, 53}, 261},
    {711, {35, 32, 41, 37, 38}, 183}, {712, {48, 47, 60, 51, 52}, 258}, {713, {52, 53, 62, 57, 57}, 281},
    {721, {39, 36, 45, 41, 42}, 203}, {722, {52, 51, 64, 55, 56}, 278}, {723, {56, 57, 66, 61, 61}, 301},
    {731, {43, 40, 49, 45, 46}, 223}, {732, {56, 55, 68, 59, 60}, 298}, {733, {60, 61, 70, 65, 65}, 321},
    {811, {47, 44, 53, 49, 50}, 243}, {812, {60, 59, 72, 63, 64}, 318}, {813, {64, 65, 74, 69, 69}, 341},
    {821, {51, 48, 57, 53, 54}, 263}, {822, {64, 63, 76, 67, 68}, 338}, {823, {68, 69, 78, 73, 73}, 361},
    {831, {55, 52, 61, 57, 58}, 283}, {832, {68, 67, 80, 71, 72}, 358}, {833, {72, 73, 82, 77, 77}, 381},
};

TEST(ProgrammeTable, TheTypedRowsAddUpToTheirDayTotals) {
    // 8 levels times 3 days times 3 difficulties. The other tests loop over this array, so a lost
    // row would go unchecked there without this count.
    ASSERT_EQ(std::size(programme), 72u);
    for (const Expected& row : programme) {
        std::int64_t sum = 0;
        for (const auto s : row.sets) sum += s;
        EXPECT_EQ(sum, row.day_total) << row.code;
    }
}

TEST(ProgrammeTable, EveryRowGivesItsSetsLevelAndDayTotal) {
    for (const Expected& row : programme) {
        const auto plan = day_plan(row.code);
        // The plan is an optional. Stopping here keeps the lines below from dereferencing an empty
        // one.
        ASSERT_TRUE(plan) << row.code;
        EXPECT_EQ(plan->sets, row.sets) << row.code;
        EXPECT_EQ(plan->day_total(), row.day_total) << row.code;
        // Integer division leaves the hundreds digit, so 523 / 100 gives level 5.
        EXPECT_EQ(plan->level, row.code / 100) << row.code;
        for (const auto s : plan->sets) {
            // 3 and 82 are the smallest and the largest set in the table; 3 occurs in row 111 and
            // 82 in row 833.
            EXPECT_GE(s, 3) << row.code;
            EXPECT_LE(s, 82) << row.code;
        }
    }
}

TEST(ProgrammeTable, TheCodesAreExactlyTheSeventyTwoRows) {
    std::set<Code> rows;
    for (const Expected& row : programme) rows.insert(row.code);
    // A set drops duplicates, so 72 entries prove that no code stands in two rows.
    ASSERT_EQ(rows.size(), 72u);
    // The range takes in negative, one-digit, two-digit and four-digit numbers as well as the
    // codes. All seven functions must draw the same border: 133 gives a value from each of the
    // optional ones, 134 from none.
    for (Code code = -2000; code <= 2000; ++code) {
        const bool in_table = rows.count(code) == 1;
        EXPECT_EQ(is_programme_code(code), in_table) << code;
        EXPECT_EQ(day_plan(code).has_value(), in_table) << code;
        EXPECT_EQ(rest_seconds(code).has_value(), in_table) << code;
        EXPECT_EQ(level_progress(code).has_value(), in_table) << code;
        EXPECT_EQ(code_level(code).has_value(), in_table) << code;
        EXPECT_EQ(code_day(code).has_value(), in_table) << code;
        EXPECT_EQ(code_difficulty(code).has_value(), in_table) << code;
    }
}

TEST(ProgrammeTable, NumbersThatAreNoCodeGiveNothing) {
    constexpr Code max = std::numeric_limits<Code>::max();
    constexpr Code min = std::numeric_limits<Code>::min();
    // Near misses and extremes. 134 and 141 have one digit too high, 110 and 101 a zero digit, and
    // 1000000111 ends in the digits of a real code. 4294967407 is 2^32 + 111, so cutting it to 32
    // bits would turn it into 111; min + 111 has the same low 32 bits.
    for (const Code code :
         {Code{0},          Code{110}, Code{134},  Code{141},  Code{911},  Code{100}, Code{101},
          Code{104},        Code{120}, Code{130},  Code{140},  Code{144},  Code{900}, Code{834},
          Code{840},        Code{999}, Code{1111}, Code{-111}, Code{-833}, Code{-1},  Code{4294967407},
          Code{1000000111}, max,       min,        max - 722,  min + 111}) {
        EXPECT_FALSE(is_programme_code(code)) << code;
        EXPECT_FALSE(day_plan(code)) << code;
        EXPECT_FALSE(rest_seconds(code)) << code;
        EXPECT_FALSE(level_progress(code)) << code;
        EXPECT_FALSE(code_level(code)) << code;
        EXPECT_FALSE(code_day(code)) << code;
        EXPECT_FALSE(code_difficulty(code)) << code;
    }
}

TEST(ProgrammeTable, DigitsAndMakeCodeAgreeForEveryCode) {
    for (int level = 1; level <= 8; ++level)
        for (int day = 1; day <= 3; ++day)
            for (int difficulty = 1; difficulty <= 3; ++difficulty) {
                // The three loops reach the same 72 codes as the table, here built from digits,
                // and the digits must come back out unchanged.
                const Code code = make_code(level, day, difficulty);
                EXPECT_EQ(code, level * 100 + day * 10 + difficulty);
                ASSERT_TRUE(is_programme_code(code)) << code;
                // An optional compared with a plain number is unequal when empty, so a missing
                // digit fails here without a separate check.
                EXPECT_EQ(code_level(code), level);
                EXPECT_EQ(code_day(code), day);
                EXPECT_EQ(code_difficulty(code), difficulty);
            }
    // make_code puts the digits together without checking their range: level 9 yields 911 and day
    // 4 yields 141. Whether the result is a code is a separate question for is_programme_code.
    EXPECT_EQ(make_code(9, 1, 1), 911);
    EXPECT_FALSE(is_programme_code(make_code(1, 4, 1)));
    EXPECT_EQ(default_code, 111);
}

TEST(ProgrammeTable, RestAndProgressDisplayFollowTheDayDigitAlone) {
    // The values expected for one day digit, whatever the level and difficulty.
    struct ByDay {
        int rest;
        std::string_view bar;
        std::string_view percent;
    };
    const ByDay by_day[] = {{60, "spr_progress_bar_1", "0 %"},
                            {90, "spr_progress_bar_2", "33 %"},
                            {120, "spr_progress_bar_3", "66 %"}};
    for (const Expected& row : programme) {
        // Takes the middle digit as a zero-based index: 523 / 10 is 52, 52 % 10 is 2, less 1 is 1,
        // which selects the 90 second entry.
        const ByDay& want = by_day[row.code / 10 % 10 - 1];
        EXPECT_EQ(rest_seconds(row.code), want.rest) << row.code;
        const auto shown = level_progress(row.code);
        ASSERT_TRUE(shown) << row.code;
        EXPECT_EQ(shown->bar_image, want.bar) << row.code;
        EXPECT_EQ(shown->percent_text, want.percent) << row.code;
    }
}

// Repeats the first and last codes and one between them as literals, so these expectations don't
// depend on the array above or on its indexing.
TEST(ProgrammeTable, NamedCodesFromTheEdges) {
    const auto p111 = day_plan(111);
    ASSERT_TRUE(p111);
    EXPECT_EQ(p111->sets, (std::array<std::int64_t, 5>{5, 3, 3, 3, 5}));
    EXPECT_EQ(p111->day_total(), 19);
    EXPECT_EQ(p111->level, 1);
    EXPECT_EQ(rest_seconds(111), 60);
    EXPECT_EQ(level_progress(111)->percent_text, "0 %");

    const auto p123 = day_plan(123);
    ASSERT_TRUE(p123);
    EXPECT_EQ(p123->sets, (std::array<std::int64_t, 5>{12, 15, 12, 13, 18}));
    EXPECT_EQ(rest_seconds(123), 90);
    EXPECT_EQ(level_progress(123)->bar_image, "spr_progress_bar_2");

    const auto p833 = day_plan(833);
    ASSERT_TRUE(p833);
    EXPECT_EQ(p833->sets, (std::array<std::int64_t, 5>{72, 73, 82, 77, 77}));
    EXPECT_EQ(p833->day_total(), 381);
    EXPECT_EQ(p833->level, 8);
    EXPECT_EQ(rest_seconds(833), 120);
    EXPECT_EQ(level_progress(833)->percent_text, "66 %");

    // Three second-day codes from levels 1, 5 and 8 with difficulties 1, 2 and 3: the other two
    // digits change and the result doesn't.
    for (const Code code : {121, 522, 823}) {
        EXPECT_EQ(rest_seconds(code), 90) << code;
        EXPECT_EQ(level_progress(code)->percent_text, "33 %") << code;
    }
}

TEST(ProgrammeTable, PropertiesThatHoldOverTheWholeTable) {
    // Harder is more, within each level and day.
    for (int level = 1; level <= 8; ++level)
        for (int day = 1; day <= 3; ++day) {
            const auto easy = day_plan(make_code(level, day, 1))->day_total();
            const auto normal = day_plan(make_code(level, day, 2))->day_total();
            const auto hard = day_plan(make_code(level, day, 3))->day_total();
            // Strictly less, so equal totals fail too. Level 1 day 1 gives 19, 35 and 61.
            EXPECT_LT(easy, normal) << level << day;
            EXPECT_LT(normal, hard) << level << day;
        }
    // From level 6 day 3 on, every set grows by 4 a training day.
    const int days[][2] = {{6, 3}, {7, 1}, {7, 2}, {7, 3}, {8, 1}, {8, 2}, {8, 3}};
    // Compares neighbouring entries of the list, hence the start at 1. The first pair crosses a
    // level: 631 begins with 31 squats and 711 with 35.
    for (int difficulty = 1; difficulty <= 3; ++difficulty)
        for (std::size_t i = 1; i < std::size(days); ++i) {
            const auto before = day_plan(make_code(days[i - 1][0], days[i - 1][1], difficulty))->sets;
            const auto after = day_plan(make_code(days[i][0], days[i][1], difficulty))->sets;
            for (std::size_t s = 0; s < 5; ++s) EXPECT_EQ(after[s], before[s] + 4) << days[i][0] << days[i][1];
        }
    // The table's falls stay as they are.
    EXPECT_GT(day_plan(611)->day_total(), day_plan(621)->day_total());
    // 333 totals 165 and 413 only 157, just as 611 has 182 and 621 has 148. A higher code
    // therefore doesn't imply a longer day.
    EXPECT_GT(day_plan(333)->day_total(), day_plan(413)->day_total());
    // Both total 70 with different sets, so day totals may also stand still from one day to the
    // next.
    EXPECT_EQ(day_plan(123)->day_total(), day_plan(133)->day_total());
}

}  // namespace
}  // namespace trevlo
