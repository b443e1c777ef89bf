// savedata.ini's text for a training log given day by day, for the tests of
// what is worked out and drawn from the log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trevlo::test {

struct Logged {
    // As the log writes it (5/3/2026); empty: the entry has no date.
    std::string date;
    std::int64_t squats = 0;
};

// Day counts the entries, logged under 0, 1, ... in the order given.
inline std::string savedata_of(const std::vector<Logged>& log, std::int64_t total = 0, std::int64_t code = 111) {
    std::string dates = "[Date]\n";
    std::string counts = "[Dailytotal]\n";
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (!log[i].date.empty()) dates += std::to_string(i) + "=" + log[i].date + "\n";
        counts += std::to_string(i) + "=" + std::to_string(log[i].squats) + "\n";
    }
    return "[save1]\nProgress=" + std::to_string(code) + "\nTotal=" + std::to_string(total) +
           "\nDay=" + std::to_string(log.size()) + "\n" + dates + counts;
}

}  // namespace trevlo::test
