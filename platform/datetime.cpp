/*
 * Converts between calendar dates with clock times and a single count of days, and reads and
 * writes that count as text. The conversions rest on days_from_civil and civil_from_days, which do
 * integer arithmetic on the Gregorian calendar and know nothing of time zones. The zone enters
 * only in local_now, which takes the system's local clock fields and encodes them like any other
 * date-time.
 */
#include "platform/datetime.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace trevlo {

namespace {
constexpr double seconds_per_day = 86400.0;
// Far beyond any real date, small enough that day counts stay exact.
constexpr double datetime_limit = 1e12;
}  // namespace

// Howard Hinnant's days_from_civil / civil_from_days.
std::int64_t days_from_civil(const CivilDate& date) {
    // January and February count as the last months of the year before, so a leap day falls at the
    // year's end and needs no case of its own.
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted to round down: y = -1 gives
    // era -1 and yoe 399, which keeps yoe in 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned m = static_cast<unsigned>(date.month);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + static_cast<unsigned>(date.day) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 2024-03-01, era is 5 and doe 8766, so the result is 730485 + 8766 - 719468 = 19783.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CivilDate civil_from_days(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. The last day of an era, 146096, gives 145999
    // / 365 = 399, where a plain division would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
    return CivilDate{y, static_cast<int>(m), static_cast<int>(d)};
}

// A day past the month's end converts back to another date: 31/2/2023 returns as 3/3/2023 and is
// refused. The month is checked first because the conversion's arithmetic relies on it.
bool is_calendar_date(const CivilDate& date) {
    if (date.month < 1 || date.month > 12 || date.day < 1) return false;
    const CivilDate back = civil_from_days(days_from_civil(date));
    return back.day == date.day && back.month == date.month;
}

double datetime_from_civil(const CivilDateTime& when) {
    const double days = static_cast<double>(days_from_civil(when.date));
    const double secs = when.hour * 3600.0 + when.minute * 60.0 + when.second;
    return days + secs / seconds_per_day;
}

CivilDateTime civil_from_datetime(double datetime) {
    // NaN and infinity become the epoch and huge values are clamped, since converting a double
    // outside the integer's range is undefined.
    if (!std::isfinite(datetime)) datetime = 0.0;
    if (datetime > datetime_limit) datetime = datetime_limit;
    if (datetime < -datetime_limit) datetime = -datetime_limit;
    // Rounding comes before the split into day and time, so a carry reaches the date: 23:59:59.6
    // becomes 00:00:00 of the next day, not second 60.
    const double whole_seconds = std::round(datetime * seconds_per_day);
    // floor keeps times before 1970 right: -0.25 is day -1 with 64800 seconds left, 18:00 on 31
    // December 1969.
    auto days = static_cast<std::int64_t>(std::floor(whole_seconds / seconds_per_day));
    auto rest = static_cast<std::int64_t>(whole_seconds - static_cast<double>(days) * seconds_per_day);
    if (rest >= 86400) {
        rest -= 86400;
        ++days;
    } else if (rest < 0) {
        rest += 86400;
        --days;
    }
    CivilDateTime out;
    out.date = civil_from_days(days);
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest / 60 % 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

std::string date_text(double datetime) {
    // The calendar day the time falls in, to the millisecond: 23:59:59.6 is
    // still that day.
    if (!std::isfinite(datetime)) datetime = 0.0;
    if (datetime > datetime_limit) datetime = datetime_limit;
    if (datetime < -datetime_limit) datetime = -datetime_limit;
    // Rounding to the millisecond absorbs floating-point error, so a midnight stored a hair too
    // low still shows its own day.
    const double ms = std::round(datetime * seconds_per_day * 1000.0);
    const auto day = static_cast<std::int64_t>(std::floor(ms / (seconds_per_day * 1000.0)));
    const CivilDate d = civil_from_days(day);
    return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

std::string format_datetime(double datetime) {
    const CivilDateTime t = civil_from_datetime(datetime);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(t.date.year), t.date.month,
                  t.date.day, t.hour, t.minute, t.second);
    return buf;
}

std::optional<CivilDateTime> parse_datetime(std::string_view text) {
    // Exactly "YYYY-MM-DD HH:MM:SS": digits where digits belong, no signs or blanks.
    if (text.size() != 19) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The pattern of separators by position, with '0' standing for any digit.
        const char want = i == 4 || i == 7 ? '-' : i == 10 ? ' ' : i == 13 || i == 16 ? ':' : '0';
        const char c = text[i];
        if (want == '0' ? (c < '0' || c > '9') : c != want) return std::nullopt;
    }
    const std::string s(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    char tail = 0;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &se, &tail) != 6) return std::nullopt;
    if (s.size() != 19 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || se > 59 || h < 0 || mi < 0 || se < 0)
        return std::nullopt;
    const CivilDate date{y, mo, d};
    if (!is_calendar_date(date)) return std::nullopt;
    return CivilDateTime{date, h, mi, se};
}

double local_now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    CivilDateTime when;
    // tm counts years from 1900 and months from 0.
    when.date = CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    when.hour = local.tm_hour;
    when.minute = local.tm_min;
    when.second = local.tm_sec;
    return datetime_from_civil(when);
}

}  // namespace trevlo
