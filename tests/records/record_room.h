// The record room on a seeded savedata.ini, for the record-page and poster tests.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/fixture.h"

namespace trevlo::test {

// One training day of a seeded log: the Date and Dailytotal entries under
// its index; an empty optional leaves that entry out.
struct LogEntry {
    std::int64_t index = 0;
    std::optional<std::string> date;
    std::optional<std::string> count;
};

// savedata.ini text with Total, Day (as written, so that any text can be
// tried) and the given log entries.
inline std::string save_text(std::int64_t total, const std::string& day, const std::vector<LogEntry>& log) {
    std::string out = "[save1]\nTotal=" + std::to_string(total) + "\nDay=" + day + "\n";
    out += "[Date]\n";
    for (const auto& e : log)
        if (e.date) out += std::to_string(e.index) + "=" + *e.date + "\n";
    out += "[Dailytotal]\n";
    for (const auto& e : log)
        if (e.count) out += std::to_string(e.index) + "=" + *e.count + "\n";
    return out;
}

// The date and count that the generated logs hold under index i.
inline std::string date_of(std::int64_t i) {
    return std::to_string(1 + i % 28) + "/" + std::to_string(1 + (i / 28) % 12) + "/2025";
}
inline std::int64_t count_of(std::int64_t i) { return 19 + i; }

// A log of `days` entries, 0 to days - 1.
inline std::vector<LogEntry> full_log(std::int64_t days) {
    std::vector<LogEntry> log;
    for (std::int64_t i = 0; i < days; ++i) log.push_back({i, date_of(i), std::to_string(count_of(i))});
    return log;
}

// The app launched on `file` (none when empty) and brought to an armed record page 1.
inline void enter_record_room(TestApp& app, const std::string& file) {
    if (!file.empty()) write_file(app.save_path(), file);
    app.launch().arm();
    app.tap(320, 710).arm();
}

inline std::string page_kind(int page) {
    return page == 1 ? "record_control" : "record_control" + std::to_string(page);
}

// From an armed page 1 to an armed page `page`, through the next bands.
inline void turn_to(TestApp& app, int page) {
    if (page >= 2) app.tap(320, 650).arm();
    for (int p = 3; p <= page; ++p) app.tap(500, 660).arm();
}

// The role-3 texts drawn at exactly (x, y).
inline std::vector<std::string> texts_at(const TestApp& app, double x, double y) {
    return texts(app.screen(), {.role = 3, .x = x, .y = y});
}

// What a log row shows: date and count, "" where nothing is drawn.
using Row = std::pair<std::string, std::string>;

inline std::string one_or_none(const std::vector<std::string>& texts) {
    if (texts.size() > 1) {
        std::string several = std::to_string(texts.size());
        several += " texts drawn over each other";
        return several;
    }
    return texts.empty() ? std::string() : texts.front();
}

inline std::vector<Row> rows_drawn(const TestApp& app, int page) {
    const int n = page == 1 ? 5 : 10;
    const double first = page == 1 ? 480 : 360;
    std::vector<Row> out;
    for (int r = 0; r < n; ++r) {
        const double y = first + 30 * r;
        out.emplace_back(one_or_none(texts_at(app, 230, y)), one_or_none(texts_at(app, 510, y)));
    }
    return out;
}

}  // namespace trevlo::test
