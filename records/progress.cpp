#include "records/progress.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "platform/words.h"
#include "programme/programme_table.h"
#include "records/data_copy.h"

namespace trevlo {

namespace {

constexpr std::int64_t most_int = std::numeric_limits<std::int64_t>::max();

// Sums that stay at the largest number rather than wrap.
std::int64_t plus(std::int64_t a, std::int64_t b) { return a > most_int - b ? most_int : a + b; }

// The day a log date names, as days since 1970-01-01; none for 31/2 and the like.
std::optional<std::int64_t> log_day(std::string_view text) {
    const auto date = log_date(text);
    if (!date || !is_calendar_date(*date)) return std::nullopt;
    return days_from_civil(*date);
}

// 0 for Monday to 6 for Sunday; 1970-01-01 was a Thursday.
int weekday(std::int64_t day) { return static_cast<int>(((day % 7) + 7 + 3) % 7); }

struct Entry {
    std::int64_t squats = 0;
    std::optional<std::int64_t> day;
    // As the log wrote it: a view into the document.
    std::string_view date;
};

using Keyed = std::vector<std::pair<std::int64_t, std::string_view>>;

// Sorted by index, as the log writes them already.
void sort_by_index(Keyed& values) {
    const auto by_index = [](const auto& x, const auto& y) { return x.first < y.first; };
    if (!std::is_sorted(values.begin(), values.end(), by_index)) std::sort(values.begin(), values.end(), by_index);
}

// The entries under the day indices below Day, in the order of their indices:
// both sections read in one pass over the document, without a lookup each.
std::vector<Entry> log_entries(const IniDocument& doc, std::int64_t days) {
    Keyed dates;
    Keyed counts;
    doc.for_each([&](std::string_view section, std::string_view key, std::string_view value) {
        Keyed* into = section == "Date" ? &dates : section == "Dailytotal" ? &counts : nullptr;
        if (into == nullptr) return;
        if (const auto index = log_day_index(key); index && *index < days) into->emplace_back(*index, value);
    });
    sort_by_index(dates);
    sort_by_index(counts);
    std::vector<Entry> entries;
    entries.reserve(std::max(dates.size(), counts.size()));
    auto d = dates.begin();
    auto c = counts.begin();
    while (d != dates.end() || c != counts.end()) {
        const std::int64_t index = d == dates.end()    ? c->first
                                   : c == counts.end() ? d->first
                                                       : std::min(d->first, c->first);
        Entry e;
        // Read as the record pages read them: a date text, a count where it reads as one.
        if (c != counts.end() && c->first == index)
            e.squats = std::max<std::int64_t>(0, parse_int_or((c++)->second, 0));
        if (d != dates.end() && d->first == index) {
            e.date = d->second;
            e.day = log_day(e.date);
            ++d;
        }
        entries.push_back(e);
    }
    return entries;
}

void fill_calendar(Progress& p, const std::vector<Entry>& entries, std::int64_t today) {
    p.first_day = today - weekday(today) - (calendar_weeks - 1) * 7;
    p.shown_cells = static_cast<int>(today - p.first_day + 1);
    for (const Entry& e : entries) {
        if (!e.day || *e.day < p.first_day || *e.day > today) continue;
        CalendarDay& cell = p.calendar[static_cast<std::size_t>(*e.day - p.first_day)];
        cell.trained = true;
        cell.squats = plus(cell.squats, e.squats);
    }
    for (const CalendarDay& cell : p.calendar) {
        if (!cell.trained) continue;
        ++p.calendar_days;
        p.calendar_most = std::max(p.calendar_most, cell.squats);
    }
    for (CalendarDay& cell : p.calendar) {
        if (!cell.trained) continue;
        // A quarter of the best day's squats or less is the lightest; a day of 0 squats still shows.
        const double share = p.calendar_most > 0
                                 ? static_cast<double>(cell.squats) / static_cast<double>(p.calendar_most)
                                 : 0;
        cell.shade = std::clamp(static_cast<int>(share * 4 + 0.999999), 1, 4);
    }
    for (int cell = 0; cell < p.shown_cells; ++cell) {
        const CivilDate date = civil_from_days(p.first_day + cell);
        if (date.day == 1) p.months.push_back({cell / 7, date.month});
    }
}

void fill_curve(Progress& p, const std::vector<Entry>& entries) {
    p.curve.push_back(0);
    const std::size_t n = entries.size();
    const std::size_t points = std::min<std::size_t>(n, most_curve_points);
    std::size_t next = 0;
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sum = plus(sum, entries[i].squats);
        // Point k stands after entry (k + 1) * n / points - 1, so the last is after the last entry.
        if (next < points && i + 1 == (next + 1) * n / points) {
            p.curve.push_back(sum);
            ++next;
        }
    }
}

void fill_runs(Progress& p, const std::vector<Entry>& entries, std::int64_t today) {
    std::vector<std::int64_t> trained;
    for (const Entry& e : entries)
        if (e.day && *e.day <= today) trained.push_back(*e.day);
    std::sort(trained.begin(), trained.end());
    trained.erase(std::unique(trained.begin(), trained.end()), trained.end());
    std::int64_t run = 0;
    for (std::size_t i = 0; i < trained.size(); ++i) {
        run = i > 0 && trained[i] - trained[i - 1] <= run_gap_days ? run + 1 : 1;
        p.longest_run = std::max(p.longest_run, run);
    }
    // The newest run is still kept while its reminder's two days have not passed.
    p.current_run = !trained.empty() && today - trained.back() <= run_gap_days ? run : 0;
}

// The best day by the calendar's sums: the training days of one date are one
// day of their sum (dated as its first entry wrote it), an entry whose date
// is not one a day of its own, a date after today (on no calendar) none; the
// first of those with the most squats.
void fill_best(Progress& p, const std::vector<Entry>& entries, std::int64_t today) {
    struct Day {
        std::int64_t squats = 0;
        std::string_view date;
    };
    std::vector<Day> days;
    std::unordered_map<std::int64_t, std::size_t> of_date;
    days.reserve(entries.size());
    for (const Entry& e : entries) {
        if (!e.day) {
            days.push_back({e.squats, e.date});
            continue;
        }
        if (*e.day > today) continue;
        const auto [at, added] = of_date.try_emplace(*e.day, days.size());
        if (added)
            days.push_back({e.squats, e.date});
        else
            days[at->second].squats = plus(days[at->second].squats, e.squats);
    }
    for (const Day& d : days)
        if (d.squats > 0 && (!p.best || d.squats > p.best->squats)) p.best = BestDay{d.squats, std::string(d.date)};
}

}  // namespace

std::string training_days_text(std::int64_t n) { return ntr("%d training day", "%d training days", n); }

Progress progress_of(const IniDocument& savedata, const CivilDate& today) {
    Progress p;
    const auto read = [&savedata](std::string_view key, std::int64_t fallback) {
        const auto v = savedata.find("save1", key);
        return v ? parse_int_or(*v, fallback) : fallback;
    };
    p.total = read("Total", 0);
    p.days = read("Day", 0);
    p.code = read("Progress", default_code);
    if (is_programme_code(p.code))
        p.place = ProgrammePlace{*code_level(p.code), *code_day(p.code), *code_difficulty(p.code)};

    const std::vector<Entry> entries = log_entries(savedata, p.days);
    p.logged = static_cast<std::int64_t>(entries.size());
    const std::int64_t day = days_from_civil(today);
    fill_calendar(p, entries, day);
    fill_curve(p, entries);
    fill_runs(p, entries, day);
    fill_best(p, entries, day);
    return p;
}

Progress progress_of(std::string_view savedata_text, const CivilDate& today) {
    return progress_of(IniDocument::parse(savedata_text), today);
}

std::string_view difficulty_name(int difficulty) {
    switch (difficulty) {
        case 1: return N_("Easy");
        case 2: return N_("Normal");
        default: return N_("Hard");
    }
}

std::string place_text(const Progress& p) {
    if (!p.place) return trf("Code %d is not in the programme", {p.code});
    // TRANSLATORS: level, day of the level, and the difficulty (Easy, Normal or Hard).
    return trf("Level %d, day %d, %s",
               {std::int64_t{p.place->level}, std::int64_t{p.place->day}, tr(difficulty_name(p.place->difficulty))});
}

std::vector<std::string> progress_lines(const Progress& p) {
    std::vector<std::string> lines;
    if (p.total < 0 || p.days < 0)
        // Figures no training gives, from a file edited by hand: said as the record page says them.
        lines.push_back(std::string(tr("Total Number of Squats Done")) + ": " + std::to_string(p.total) + ", " +
                        tr("Total Number of Training Days") + ": " + std::to_string(p.days));
    else
        lines.push_back(
            // TRANSLATORS: "N squats" and "N training days".
            trf("Lifetime total: %s in %s", {ntr("%d squat", "%d squats", p.total), training_days_text(p.days)}));
    if (p.logged == 0) {
        lines.push_back(tr("No training day yet: your first one starts the calendar."));
    } else {
        lines.push_back(trf("Last 53 weeks: %s", {training_days_text(p.calendar_days)}));
        if (p.best)
            lines.push_back(p.best->date.empty() ? ntr("Best day: %d squats", "Best day: %d squats", p.best->squats)
                                                 // TRANSLATORS: the number of squats and the date, as day/month/year.
                                                 : ntr("Best day: %d squats on %s", "Best day: %d squats on %s",
                                                       p.best->squats, {p.best->squats, p.best->date}));
        lines.push_back(trf("Current run: %s, longest run: %s",
                            {training_days_text(p.current_run), training_days_text(p.longest_run)}));
    }
    lines.push_back(trf("Programme: %s", {place_text(p)}));
    return lines;
}

}  // namespace trevlo
