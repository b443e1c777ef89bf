/*
 * Checks date arithmetic in which a time is a double: whole days since 1970-01-01, with the clock
 * time as the fraction. Civil dates go in through datetime_from_civil and come back as text
 * through format_datetime or date_text, so most expectations cover both directions at once.
 * parse_datetime is the way in from text and gives a value for one strict form alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/datetime.h"

namespace trevlo {
namespace {

TEST(Datetime, OneDayLaterIsOneMoreAndKeepsTheClockTime) {
    const double t = datetime_from_civil(CivilDateTime{CivilDate{2026, 2, 28}, 21, 30, 15});
    EXPECT_EQ(format_datetime(t), "2026-02-28 21:30:15");
    EXPECT_EQ(format_datetime(t + 1), "2026-03-01 21:30:15");
    // 365 days after 28 February 2026 is 28 February 2027, as no 29 February lies between, and one
    // more day gives 1 March.
    EXPECT_EQ(format_datetime(t + 366), "2027-03-01 21:30:15");
    EXPECT_EQ(datetime_from_civil(CivilDateTime{CivilDate{1970, 1, 2}, 0, 0, 0}), 1.0);
    EXPECT_EQ(datetime_from_civil(CivilDateTime{CivilDate{1970, 1, 1}, 12, 0, 0}), 0.5);
}

TEST(Datetime, DateTextHasNoLeadingZeros) {
    struct Case {
        CivilDate date;
        const char* text;
    };
    const Case cases[] = {
        {{2026, 3, 5}, "5/3/2026"}, {{2026, 12, 31}, "31/12/2026"}, {{2024, 2, 29}, "29/2/2024"},
        {{2000, 1, 1}, "1/1/2000"}, {{1969, 12, 31}, "31/12/1969"}, {{10000, 10, 10}, "10/10/10000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(date_text(datetime_from_civil(CivilDateTime{c.date, 0, 0, 0})), c.text);
        // The day must come from rounding down. For 1969-12-31 the value here is -1/86400, which
        // cut towards zero would give day 0 and the text 1/1/1970.
        EXPECT_EQ(date_text(datetime_from_civil(CivilDateTime{c.date, 23, 59, 59})), c.text);
        // The last half second of a day is still that day.
        EXPECT_EQ(date_text(datetime_from_civil(CivilDateTime{c.date, 23, 59, 59}) + 0.7 / 86400), c.text);
    }
}

TEST(Datetime, CivilDaysRoundTripOverFourCenturies) {
    // 146097 days make one full 400-year Gregorian cycle, so the loop runs one cycle either side
    // of 1970-01-01 and meets the century years that are leap years and those that are not.
    for (std::int64_t days = -146097; days <= 146097; ++days) {
        const CivilDate d = civil_from_days(days);
        ASSERT_EQ(days_from_civil(d), days);
        ASSERT_GE(d.month, 1);
        ASSERT_LE(d.month, 12);
        ASSERT_GE(d.day, 1);
        ASSERT_LE(d.day, 31);
    }
}

TEST(Datetime, ClockTimesRoundToTheNearestSecond) {
    const double midnight = datetime_from_civil(CivilDateTime{CivilDate{2026, 3, 1}, 0, 0, 0});
    // Rounding up has to carry through the minute, hour, day and month: 23:59:59.6 on 28 February
    // becomes midnight on 1 March.
    EXPECT_EQ(format_datetime(midnight - 0.4 / 86400), "2026-03-01 00:00:00");
    EXPECT_EQ(format_datetime(midnight - 1.0 / 86400), "2026-02-28 23:59:59");
    // 29 steps of a thirtieth of a second are about 0.97 s, which rounds to 1.
    EXPECT_EQ(format_datetime(midnight + 1.0 / 30 / 86400 * 29), "2026-03-01 00:00:01");
    // Far outside any real date still formats.
    EXPECT_FALSE(format_datetime(1e300).empty());
    EXPECT_FALSE(format_datetime(-1e300).empty());
    EXPECT_FALSE(date_text(std::numeric_limits<double>::quiet_NaN()).empty());
}

TEST(Datetime, ParsesExactlyTheDriversForm) {
    const auto t = parse_datetime("2026-03-01 10:00:00");
    ASSERT_TRUE(t);
    EXPECT_EQ(format_datetime(datetime_from_civil(*t)), "2026-03-01 10:00:00");
    ASSERT_TRUE(parse_datetime("2024-02-29 23:59:59"));
    ASSERT_TRUE(parse_datetime("0001-01-01 00:00:00"));
    // Each text is wrong in one respect: length, separator, range, or a sign or blank that a
    // lenient number reader would take. 2026-02-29 fails because 2026 is no leap year, while
    // 2024-02-29 passes above.
    for (const char* bad : {"",
                            "2026-03-01",
                            "2026-03-01 10:00",
                            "2026-03-01 10:00:00 ",
                            " 2026-03-01 10:00:00",
                            "2026-3-01 10:00:00",
                            "2026-03-1 10:00:00",
                            "2026/03/01 10:00:00",
                            "2026-03-01T10:00:00",
                            "2026-13-01 10:00:00",
                            "2026-00-01 10:00:00",
                            "2026-02-29 10:00:00",
                            "2026-04-31 10:00:00",
                            "2026-03-00 10:00:00",
                            "2026-03-01 24:00:00",
                            "2026-03-01 10:60:00",
                            "2026-03-01 10:00:60",
                            "+026-03-01 10:00:00",
                            "2026-03-01 +1:00:00",
                            "2026-03-01 1 :00:00",
                            "2026-03-01 10:00:0x"})
        EXPECT_FALSE(parse_datetime(bad)) << bad;
}

}  // namespace
}  // namespace trevlo
