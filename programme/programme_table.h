// The progress code (level x 100 + day x 10 + difficulty) and the constant
// programme table of its 72 day plans. Every lookup gives nothing for a
// number that is not one of the 72 codes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace trevlo {

using Code = std::int64_t;

struct DayPlan {
    std::array<std::int64_t, 5> sets{};
    std::int64_t level = 1;
    std::int64_t day_total() const { return sets[0] + sets[1] + sets[2] + sets[3] + sets[4]; }
};

struct LevelProgress {
    std::string_view bar_image;
    std::string_view percent_text;
};

inline constexpr Code default_code = 111;

bool is_programme_code(Code code);
std::optional<int> code_level(Code code);
std::optional<int> code_day(Code code);
std::optional<int> code_difficulty(Code code);
Code make_code(int level, int day, int difficulty);
std::optional<DayPlan> day_plan(Code code);
std::optional<int> rest_seconds(Code code);
std::optional<LevelProgress> level_progress(Code code);

}  // namespace trevlo
