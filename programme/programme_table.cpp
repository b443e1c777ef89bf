/*
 * Turns a three-digit programme code into the sets, rest and progress bar of its training day. The
 * lookups go through digits(), which checks the code and splits it in one step, so a code outside
 * the programme yields nothing instead of another day's row. make_code() goes the other way and
 * checks nothing. All data here is constant, so the calls may come in any order.
 */
#include "programme/programme_table.h"
#include "platform/words.h"

namespace trevlo {

namespace {

// day_plan() finds a row by its position and never compares the code field, so a row added or
// moved out of order would hand out another day's sets.
struct Row {
    Code code;
    std::array<std::int64_t, 5> sets;
};

// Indexed by ((level - 1) * 3 + (day - 1)) * 3 + (difficulty - 1).
constexpr std::array<Row, 72> table{{
    {111, {5, 3, 3, 3, 5}},      {112, {7, 7, 6, 8, 7}},      {113, {14, 15, 10, 9, 13}},  {121, {6, 5, 4, 5, 3}},
    {122, {8, 13, 8, 6, 9}},     {123, {12, 15, 12, 13, 18}}, {131, {3, 8, 4, 5, 6}},      {132, {12, 12, 9, 9, 11}},
    {133, {13, 14, 15, 14, 14}}, {211, {7, 9, 4, 5, 8}},      {212, {14, 13, 12, 11, 15}}, {213, {19, 19, 15, 13, 21}},
    {221, {6, 9, 5, 6, 10}},     {222, {13, 16, 14, 15, 18}}, {223, {19, 23, 16, 18, 23}}, {231, {7, 12, 6, 8, 11}},
    {232, {15, 15, 16, 13, 21}}, {233, {23, 23, 15, 19, 27}}, {311, {14, 17, 10, 13, 13}}, {312, {18, 24, 15, 17, 22}},
    {313, {18, 26, 17, 19, 28}}, {321, {14, 14, 15, 11, 16}}, {322, {16, 26, 17, 19, 28}}, {323, {29, 35, 23, 22, 34}},
    {331, {16, 14, 13, 15, 18}}, {332, {24, 27, 22, 21, 29}}, {333, {30, 38, 26, 29, 42}}, {411, {18, 16, 17, 13, 22}},
    {412, {26, 33, 22, 25, 34}}, {413, {27, 33, 25, 29, 43}}, {421, {17, 24, 18, 16, 24}}, {422, {24, 35, 27, 24, 38}},
    {423, {36, 43, 34, 34, 46}}, {431, {25, 21, 19, 17, 27}}, {432, {33, 38, 34, 30, 45}}, {433, {41, 48, 40, 41, 52}},
    {511, {25, 28, 26, 23, 23}}, {512, {36, 45, 38, 32, 47}}, {513, {46, 57, 43, 34, 50}}, {521, {24, 23, 27, 26, 26}},
    {522, {36, 34, 37, 35, 27}}, {523, {37, 35, 41, 36, 36}}, {531, {27, 27, 32, 31, 24}}, {532, {35, 36, 34, 35, 33}},
    {533, {36, 33, 40, 42, 35}}, {611, {36, 43, 29, 20, 54}}, {612, {55, 66, 32, 35, 67}}, {613, {65, 67, 45, 42, 77}},
    {621, {25, 27, 35, 32, 29}}, {622, {33, 36, 43, 42, 36}}, {623, {41, 43, 51, 52, 43}}, {631, {31, 28, 37, 33, 34}},
    {632, {44, 43, 56, 47, 48}}, {633, {48, 49, 58, 53, 53}}, {711, {35, 32, 41, 37, 38}}, {712, {48, 47, 60, 51, 52}},
    {713, {52, 53, 62, 57, 57}}, {721, {39, 36, 45, 41, 42}}, {722, {52, 51, 64, 55, 56}}, {723, {56, 57, 66, 61, 61}},
    {731, {43, 40, 49, 45, 46}}, {732, {56, 55, 68, 59, 60}}, {733, {60, 61, 70, 65, 65}}, {811, {47, 44, 53, 49, 50}},
    {812, {60, 59, 72, 63, 64}}, {813, {64, 65, 74, 69, 69}}, {821, {51, 48, 57, 53, 54}}, {822, {64, 63, 76, 67, 68}},
    {823, {68, 69, 78, 73, 73}}, {831, {55, 52, 61, 57, 58}}, {832, {68, 67, 80, 71, 72}}, {833, {72, 73, 82, 77, 77}},
}};

struct Digits {
    int level, day, difficulty;
};

std::optional<Digits> digits(Code code) {
    // Tested before the narrowing to int, so that a very large value cannot wrap round into a
    // plausible code.
    if (code < 111 || code > 833) return std::nullopt;
    const int c = static_cast<int>(code);
    const Digits d{c / 100, c / 10 % 10, c % 10};
    // The range alone lets through numbers with impossible digits: 140 has day 4 and 119 has
    // difficulty 9, and both are refused here.
    if (d.level < 1 || d.level > 8 || d.day < 1 || d.day > 3 || d.difficulty < 1 || d.difficulty > 3)
        return std::nullopt;
    return d;
}

}  // namespace

bool is_programme_code(Code code) { return digits(code).has_value(); }

std::optional<int> code_level(Code code) {
    if (auto d = digits(code)) return d->level;
    return std::nullopt;
}

std::optional<int> code_day(Code code) {
    if (auto d = digits(code)) return d->day;
    return std::nullopt;
}

std::optional<int> code_difficulty(Code code) {
    if (auto d = digits(code)) return d->difficulty;
    return std::nullopt;
}

Code make_code(int level, int day, int difficulty) {
    // Level 4, day 2, difficulty 3 give 423. A part above 9 carries into its neighbour: level 1,
    // day 10, difficulty 1 give 201, which passes for a real code, so callers must keep the parts
    // in range.
    return static_cast<Code>(level) * 100 + static_cast<Code>(day) * 10 + difficulty;
}

std::optional<DayPlan> day_plan(Code code) {
    const auto d = digits(code);
    if (!d) return std::nullopt;
    // For 523 this is ((4 * 3) + 1) * 3 + 2 = 41, the row with the sets 37, 35, 41, 36, 36; the
    // last code, 833, gives 71. The digits are already checked, so the index stays within the 72
    // rows.
    const Row& row = table[static_cast<std::size_t>(((d->level - 1) * 3 + (d->day - 1)) * 3 + (d->difficulty - 1))];
    return DayPlan{row.sets, d->level};
}

std::optional<int> rest_seconds(Code code) {
    const auto d = digits(code);
    if (!d) return std::nullopt;
    constexpr std::array<int, 3> rests{60, 90, 120};
    // The rest depends on the day alone: 121 and 823 both give 90 seconds.
    return rests[static_cast<std::size_t>(d->day - 1)];
}

std::optional<LevelProgress> level_progress(Code code) {
    const auto d = digits(code);
    if (!d) return std::nullopt;
    constexpr std::array<LevelProgress, 3> shown{{
        {"spr_progress_bar_1", N_("0 %")},
        {"spr_progress_bar_2", N_("33 %")},
        {"spr_progress_bar_3", N_("66 %")},
    }};
    // Shows the days of the level already behind the user, so day 1 stands at 0 % and day 3 at 66
    // %. The label is returned as the marked source text, not yet translated.
    return shown[static_cast<std::size_t>(d->day - 1)];
}

}  // namespace trevlo
