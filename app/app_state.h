// The app state: the globals that screens set in their handlers and read
// while drawing. Whole numbers are 64-bit; date-times are days (see
// platform/datetime.h).
#pragma once

#include <cstdint>
#include <string>

namespace trevlo {

struct AppState {
    std::int64_t progress = 111;
    std::int64_t total = 0;
    std::int64_t daysfollowed = 0;
    std::int64_t firsttime = 1;
    double nextworkout = 0;
    std::int64_t level = 1;
    std::int64_t set1 = 5;
    std::int64_t set2 = 3;
    std::int64_t set3 = 3;
    std::int64_t set4 = 3;
    std::int64_t set5 = 5;
    std::int64_t set = 1;
    std::int64_t display = 5;
    std::int64_t dailytotal = 19;
    std::int64_t beginningset = 0;
    std::string title;
    std::int64_t inter = 0;
    std::int64_t AskedForLogin = 0;
};

// Sums and differences that hold at the ends of the range instead of wrapping.
std::int64_t sat_add(std::int64_t a, std::int64_t b);
std::int64_t sat_sub(std::int64_t a, std::int64_t b);

}  // namespace trevlo
