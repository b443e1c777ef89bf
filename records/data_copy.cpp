/*
 * Judges and converts the text of a savedata copy along two paths. The strict path,
 * check_savedata, splits the lines itself and stops at the first fault with a message naming it,
 * usually with the line number. The tolerant path parses the text with IniDocument and carries on
 * past bad values, either to rewrite the data, to total it or to turn its log into CSV. Both paths
 * share log_day_index for the log's keys, and log_date decides what counts as a date for the check
 * and for the CSV alike.
 */
#include "records/data_copy.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/ini_store.h"

namespace trevlo {

namespace {

// The longest line the app's reader takes in.
constexpr std::size_t longest_line = 197;
// Log entries the CSV looks for beyond those a hand-edited Day would name.
constexpr std::int64_t most_log_days = 1 << 20;

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Succeeds only if the number fills the whole trimmed text, so "12x" gives nothing, and so does a
// value too large for 64 bits. The plus sign is taken off first because from_chars does not accept
// one.
std::optional<std::int64_t> whole_number(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t n = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return n;
}

std::optional<double> real_number(std::string_view text) {
    text = trim(text);
    double x = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
    // from_chars also reads "inf" and "nan" as numbers; the isfinite test turns them away.
    if (text.empty() || ec != std::errc() || p != text.data() + text.size() || !std::isfinite(x)) return std::nullopt;
    return x;
}

// Only exactly 1 takes the singular, so 0 gives "0 training days".
std::string count(std::int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

SavedataCheck refuse(std::string problem) { return SavedataCheck{false, std::move(problem), {}}; }

std::string line_no(std::size_t n) { return "line " + std::to_string(n); }

// What the check needs of save1's keys: the kind of value each holds.
enum class Kind { flag, code, count, datetime };

// The keys named here are the only ones check_savedata accepts under save1; a new saved setting
// needs a line here, or files holding it are refused.
std::optional<Kind> save1_kind(std::string_view key) {
    if (key == "Firsttime") return Kind::flag;
    if (key == "Progress") return Kind::code;
    if (key == "Total" || key == "Day") return Kind::count;
    if (key == "Nextworkout") return Kind::datetime;
    return std::nullopt;
}

// A code passes as any whole number, even one outside the programme table, while a count must not
// be negative and a flag must be 0 or 1.
bool value_fits(Kind kind, std::string_view value) {
    if (kind == Kind::datetime) return real_number(value).has_value();
    const auto n = whole_number(value);
    if (!n) return false;
    if (kind == Kind::flag) return *n == 0 || *n == 1;
    if (kind == Kind::count) return *n >= 0;
    return true;
}

// Text without a comma, quote or line break goes out as it is. Otherwise it is wrapped in quotes
// and each inner quote is doubled, so a"b becomes "a""b".
std::string csv_field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

// Works in two stages: the lines are read one by one into save1 and the two log sets, then the
// number of days is compared with the log. The summary is filled in only when both stages pass.
SavedataCheck check_savedata(std::string_view text) {
    if (text.size() > savedata_size_limit) return refuse("This file is too large to be Trevlo Squats data.");
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    for (const char c : text) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and let them slip
        // under the upper bound; the cast keeps them at 128 to 255.
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\n' && c != '\r' && c != '\t') || u >= 0x7F)
            return refuse("This file is not Trevlo Squats data: it is not plain text.");
    }

    std::string section;
    std::map<std::string, std::string, std::less<>> save1;
    // Both log sections are entered up front, so the map doubles as the list of section names
    // allowed besides save1, and the closing comparison also covers a section the file lacks.
    std::map<std::string, std::set<std::int64_t>, std::less<>> log{{"Date", {}}, {"Dailytotal", {}}};
    std::size_t number = 0;
    bool any = false;
    while (!text.empty()) {
        // Lines end where the app's reader ends them: at LF, CR LF or a lone CR.
        std::size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(0, end);
        const bool crlf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
        // A last line without a line end has end equal to the text's size; the min stops the
        // removal there, as remove_prefix must not go past the end. CR LF is removed as one, so
        // line numbers in messages stay right.
        text.remove_prefix(std::min(text.size(), end + (crlf ? 2 : 1)));
        ++number;
        if (line.size() > longest_line) return refuse("This file is damaged: " + line_no(number) + " is too long.");
        line = trim(line);
        // Blank lines and comments are skipped before `any` is set, so a file holding nothing else
        // is reported as empty.
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        any = true;
        if (line.front() == '[') {
            // A lone "[" is refused here too, which leaves at least two characters for the size()
            // - 2 below.
            if (line.back() != ']') return refuse("This file is damaged: " + line_no(number) + " is cut short.");
            section = std::string(trim(line.substr(1, line.size() - 2)));
            if (section != "save1" && !log.contains(section))
                return refuse("This file is not Trevlo Squats data: it has a section [" + section + "].");
            continue;
        }
        if (section.empty()) return refuse("This file is not Trevlo Squats data: it starts with a line of its own.");
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return refuse("This file is damaged: " + line_no(number) + " is not a setting.");
        const std::string key(trim(line.substr(0, eq)));
        const std::string_view value = trim(line.substr(eq + 1));
        const std::string where = " (" + line_no(number) + ")";
        if (section == "save1") {
            const auto kind = save1_kind(key);
            if (!kind) return refuse("This file is not Trevlo Squats data: it has a setting " + key + where + ".");
            // A section header may appear again and its keys are gathered together, but a repeated
            // key is refused, since it would be unclear which value counts.
            if (save1.contains(key)) return refuse("This file is damaged: it has " + key + " twice" + where + ".");
            if (!value_fits(*kind, value))
                return refuse("This file is damaged: its " + key + " is not a number the app writes" + where + ".");
            save1.emplace(key, std::string(value));
            continue;
        }
        const auto day = log_day_index(key);
        if (!day) return refuse("This file is damaged: its log has a day \"" + key + "\"" + where + ".");
        const bool fits = section == "Date" ? log_date(value).has_value() : value_fits(Kind::count, value);
        if (!fits)
            return refuse("This file is damaged: its log entry for day " + key + " is not readable" + where + ".");
        if (!log[section].insert(*day).second)
            return refuse("This file is damaged: its log has day " + key + " twice" + where + ".");
    }
    if (!any) return refuse("This file is empty.");
    if (save1.empty()) return refuse("This file is not Trevlo Squats data: it has no [save1] settings.");

    // The value can be dereferenced because value_fits accepted it as a whole number above.
    // Without a Day the count is 0, and then a single log entry is enough to refuse the file.
    const std::int64_t days = save1.contains("Day") ? *whole_number(save1.at("Day")) : 0;
    for (const auto& [name, keys] : log) {
        const bool dates = name == "Date";
        const auto entries = static_cast<std::int64_t>(keys.size());
        const std::string counted = "This file is damaged: it counts " + count(days, "training day", "training days");
        if (entries != days)
            return refuse(counted + ", but its log has " +
                          (dates ? count(entries, "date", "dates") : count(entries, "daily total", "daily totals")) +
                          ".");
        // As many entries as days, so one lies beyond the days counted: the
        // day left out is the first below Day without one.
        if (!keys.empty() && *keys.rbegin() != days - 1) {
            std::int64_t missing = 0;
            while (keys.contains(missing)) ++missing;
            return refuse(counted + ", but its log has no " + (dates ? "date" : "daily total") + " for day " +
                          std::to_string(missing) + " and one for day " + std::to_string(*keys.rbegin()) + ".");
        }
    }
    SavedataCheck ok;
    ok.ok = true;
    ok.summary.days = days;
    ok.summary.total = save1.contains("Total") ? *whole_number(save1.at("Total")) : 0;
    return ok;
}

std::string savedata_as_read(std::string_view text) {
    const IniDocument doc = IniDocument::parse(text);
    IniDocument out;
    for (const char* key : {"Firsttime", "Progress", "Total", "Day"}) {
        // Reading the value with two different fallbacks shows whether it was readable: "35" gives
        // 35 both times, while unreadable text gives 0 and then 1 and is left out.
        const auto v = doc.find("save1", key);
        // A value the app cannot read reads as its default, as a missing one does.
        if (v && parse_int_or(*v, 0) == parse_int_or(*v, 1)) out.set("save1", key, std::to_string(parse_int_or(*v, 0)));
    }
    if (const auto v = doc.find("save1", "Nextworkout"); v && parse_real_or(*v, 0) == parse_real_or(*v, 1))
        out.set("save1", "Nextworkout", format_real(parse_real_or(*v, 0)));
    // Day is taken from the cleaned output, so an unreadable Day counts as 0 and no log entry is
    // kept.
    const auto day = out.find("save1", "Day");
    const std::int64_t days = day ? parse_int_or(*day, 0) : 0;
    // The log is read under the day indices below Day: each kept in the order of the file.
    doc.for_each([&](std::string_view section, std::string_view key, std::string_view value) {
        if (section != "Date" && section != "Dailytotal") return;
        const auto index = log_day_index(key);
        if (!index || *index >= days) return;
        // Dates are copied as written, even unreadable ones, while daily totals are rewritten as
        // plain integers, with 0 for one that cannot be read.
        out.set(section, key, section == "Date" ? std::string(value) : std::to_string(parse_int_or(value, 0)));
    });
    return out.serialise();
}

// Never refuses: a missing or unreadable value counts as 0.
SavedataSummary summarise_savedata(std::string_view text) {
    const IniDocument doc = IniDocument::parse(text);
    const auto read = [&doc](std::string_view key) {
        const auto v = doc.find("save1", key);
        return v ? parse_int_or(*v, 0) : 0;
    };
    return SavedataSummary{read("Day"), read("Total")};
}

std::optional<std::int64_t> log_day_index(std::string_view key) {
    // Eighteen digits always fit in 64 bits, so the conversion below cannot overflow. "0" is a
    // valid key but "07" is not, which gives each day a single spelling and lets duplicates be
    // found by number.
    if (key.empty() || key.size() > 18 || (key.size() > 1 && key.front() == '0')) return std::nullopt;
    if (!std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    return whole_number(key);
}

// Reads day, month and year in that order, so 5/3/2026 is 5 March. Spaces are allowed around the
// whole date but not around its slashes.
std::optional<CivilDate> log_date(std::string_view text) {
    text = trim(text);
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        // The third part takes all the remaining text, so a further slash, as in 5/3/2026/1, makes
        // the number parse stop early and the date fail.
        const std::size_t slash = i < 2 ? text.find('/') : text.size();
        if (slash == std::string_view::npos) return std::nullopt;
        const std::string_view part = text.substr(0, slash);
        const auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), parts[i]);
        if (part.empty() || ec != std::errc() || p != part.data() + part.size()) return std::nullopt;
        text.remove_prefix(std::min(text.size(), slash + 1));
    }
    const auto [day, month, year] = parts;
    // Keeps the year within the four digits iso_date has room for.
    if (year < 1 || year > 9999) return std::nullopt;
    const CivilDate date{year, month, day};
    if (!is_calendar_date(date)) return std::nullopt;
    return date;
}

std::string iso_date(std::string_view text) {
    const auto c = log_date(text);
    if (!c) return {};
    char buf[16];
    // Writes the digits from right to left and fills up with zeros: 3 at width 2 becomes "03", so
    // 5/3/2026 ends as 2026-03-05.
    const auto pad = [](char* at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
    };
    pad(buf, static_cast<int>(c->year), 4);
    buf[4] = '-';
    pad(buf + 5, c->month, 2);
    buf[7] = '-';
    pad(buf + 8, c->day, 2);
    // The buffer has no terminating zero, so the length is passed along.
    return std::string(buf, 10);
}

std::string training_log_csv(std::string_view text) {
    const IniDocument doc = IniDocument::parse(text);
    const auto day = doc.find("save1", "Day");
    const std::int64_t days = std::clamp<std::int64_t>(day ? parse_int_or(*day, 0) : 0, 0, most_log_days);
    std::string out = "date,squats\n";
    // Goes by day index and not by the order of the file; an index with neither a date nor a total
    // gets no line.
    for (std::int64_t k = 0; k < days; ++k) {
        const auto date = doc.find("Date", k);
        const auto squats = doc.find("Dailytotal", k);
        if (!date && !squats) continue;
        const std::string iso = date ? iso_date(*date) : std::string();
        // A readable date goes out in ISO form and an unreadable one as its original text, so it
        // is not lost. A day with only a total gets an empty date, as in ",35".
        out += csv_field(!date || !iso.empty() ? iso : *date);
        out += ',';
        out += std::to_string(squats ? parse_int_or(*squats, 0) : 0);
        out += '\n';
    }
    return out;
}

std::string describe(const SavedataSummary& summary) {
    return count(summary.days, "training day", "training days") + ", " + count(summary.total, "squat", "squats");
}

}  // namespace trevlo
