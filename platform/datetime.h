// Date-times are local clock time as a number of days since 1970-01-01 00:00,
// so adding one day keeps the clock time on the next calendar day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace trevlo {

struct CivilDate {
    std::int64_t year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
};

struct CivilDateTime {
    CivilDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

std::int64_t days_from_civil(const CivilDate& date);
// Whether a day of that month exists: not 31/2, not 29/2 outside leap years.
bool is_calendar_date(const CivilDate& date);
CivilDate civil_from_days(std::int64_t days);

double datetime_from_civil(const CivilDateTime& when);
// Rounded to the nearest second.
CivilDateTime civil_from_datetime(double datetime);

// "day/month/year", each number without leading zeros: 5/3/2026.
std::string date_text(double datetime);
// "YYYY-MM-DD HH:MM:SS".
std::string format_datetime(double datetime);
std::optional<CivilDateTime> parse_datetime(std::string_view text);

// The system's local clock time now, to the second.
double local_now();

// The system's local clock.
class LocalClock final : public Clock {
public:
    double now() const override { return local_now(); }
};

}  // namespace trevlo
