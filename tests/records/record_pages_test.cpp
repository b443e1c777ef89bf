/*
 * Seeds savedata.ini with a training log, opens the record room and checks what its four pages
 * draw and what the state holds. The expected rows are worked out from the day count, newest
 * first, with blank pairs once the index falls below zero, and are compared with the texts found
 * at each row's position. Pages are turned by taps, with the new page armed before the next tap.
 * Some tests change the file while a page is up, to tell what is read again from what is kept.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/datetime.h"
#include "platform/ini_store.h"
#include "records/record_room.h"

namespace trevlo::test {
namespace {

constexpr std::int64_t int_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int_min = std::numeric_limits<std::int64_t>::min();

// How many entries the pages before a page show.
std::int64_t skipped_before(int page) {
    // Page 1 shows 5 entries and pages 2 to 4 show 10 each, so the last page ends at the 35th
    // newest entry. A page above 4 would also get 25, so callers must stay within 1 to 4.
    switch (page) {
        case 1: return 0;
        case 2: return 5;
        case 3: return 15;
        default: return 25;
    }
}

// The rows a page must show for a full log of `days` entries.
std::vector<Row> expected_rows(std::int64_t days, int page) {
    std::vector<Row> out;
    const int n = page == 1 ? 5 : 10;
    for (int r = 1; r <= n; ++r) {
        // The newest index is days - 1, hence r starting at 1: with 40 days, row 1 of page 2 is 40
        // - 5 - 1 = 34 and row 10 is 25. With 3 days, page 1 gets 2, 1, 0 and then two blanks.
        const std::int64_t i = days - skipped_before(page) - r;
        if (i < 0)
            out.emplace_back("", "");
        else
            out.emplace_back(date_of(i), std::to_string(count_of(i)));
    }
    return out;
}

struct LogCase {
    std::int64_t days;
    int page;
    // The newest and oldest index the page shows, or -1 for an empty page.
    std::int64_t newest;
    std::int64_t oldest;
};

class LogRows : public testing::TestWithParam<LogCase> {};

TEST_P(LogRows, ShowTheEntriesOfThePageNewestFirst) {
    const LogCase c = GetParam();
    TestApp app;
    enter_record_room(app, save_text(100, std::to_string(c.days), full_log(c.days)));
    turn_to(app, c.page);
    ASSERT_EQ(app.screen_kind(), page_kind(c.page));
    const auto rows = rows_drawn(app, c.page);
    EXPECT_EQ(rows, expected_rows(c.days, c.page));
    // The bounds written by hand in the table check expected_rows itself. As rows run newest
    // first, newest - oldest is the position of the oldest entry: 34 - 25 = 9, the tenth row.
    if (c.newest >= 0) {
        EXPECT_EQ(rows.front().first, date_of(c.newest));
        EXPECT_EQ(rows.at(static_cast<std::size_t>(c.newest - c.oldest)).first, date_of(c.oldest));
    }
    // Rows are read again on every frame, and draw the same.
    app.frames(3);
    EXPECT_EQ(rows_drawn(app, c.page), rows);
}

// The lengths cover an empty log, one that ends within page 1, and one longer than the 35 entries
// the pages hold, where page 4 stops at index 5.
INSTANTIATE_TEST_SUITE_P(RecordPages, LogRows,
                         testing::Values(LogCase{0, 1, -1, -1}, LogCase{0, 2, -1, -1}, LogCase{0, 3, -1, -1},
                                         LogCase{0, 4, -1, -1}, LogCase{3, 1, 2, 0}, LogCase{3, 2, -1, -1},
                                         LogCase{3, 3, -1, -1}, LogCase{3, 4, -1, -1}, LogCase{40, 1, 39, 35},
                                         LogCase{40, 2, 34, 25}, LogCase{40, 3, 24, 15}, LogCase{40, 4, 14, 5}),
                         [](const auto& p) {
                             return std::to_string(p.param.days) + "Days_Page" + std::to_string(p.param.page);
                         });

TEST(RecordPages, FortyDaysShowEntriesFiveToThirtyNineOnceEach) {
    TestApp app;
    enter_record_room(app, save_text(100, "40", full_log(40)));
    std::map<std::string, int> seen;
    for (int page = 1; page <= 4; ++page) {
        // One tap moves on by one page here; turn_to would not do, as it starts from page 1. The
        // next band is tapped at x 320 on page 1 and at 500 later.
        if (page > 1) app.tap(page == 2 ? 320 : 500, 660).arm();
        for (const auto& [date, count] : rows_drawn(app, page)) ++seen[count];
    }
    // Counts run from 19 to 58 without repeats, so a count identifies its index. For an entry that
    // no page showed, operator[] adds a 0, which indexes 0 to 4 must give.
    for (std::int64_t i = 0; i < 40; ++i) EXPECT_EQ(seen[std::to_string(count_of(i))], i < 5 ? 0 : 1) << "index " << i;
}

TEST(RecordPages, PageOneShowsTotalsAndTheNextTrainingDay) {
    TestApp app;
    const double next = datetime_from_civil(CivilDateTime{CivilDate{2026, 3, 5}, 10, 0, 0});
    // save_text writes no Nextworkout key, so the file is made here, and the empty argument below
    // makes enter_record_room leave it in place.
    write_file(app.save_path(), "[save1]\nTotal=600\nDay=6\nNextworkout=" + format_real(next) + "\n");
    enter_record_room(app, "");
    EXPECT_EQ(app.runtime.state.total, 600);
    EXPECT_EQ(app.runtime.state.daysfollowed, 6);
    EXPECT_EQ(texts_at(app, 230, 330), std::vector<std::string>{"Total Number of Squats Done"});
    EXPECT_EQ(texts_at(app, 510, 330), std::vector<std::string>{"600"});
    EXPECT_EQ(texts_at(app, 230, 360), std::vector<std::string>{"Total Number of Training Days"});
    EXPECT_EQ(texts_at(app, 510, 360), std::vector<std::string>{"6"});
    EXPECT_EQ(texts_at(app, 230, 390), std::vector<std::string>{"Next Training Day"});
    EXPECT_EQ(texts_at(app, 510, 390), std::vector<std::string>{"5/3/2026"});
    EXPECT_EQ(texts_at(app, 230, 450), std::vector<std::string>{"Last 35 Training Days"});
    EXPECT_EQ(texts_at(app, 510, 450), std::vector<std::string>{"Squats Done"});
    EXPECT_EQ(texts_at(app, 510, 630), std::vector<std::string>{"Next >>>"});
}

TEST(RecordPages, WithNoFileTheTotalsAreZeroAndTheNextDayIsToday) {
    TestApp app;
    enter_record_room(app, "");
    EXPECT_EQ(texts_at(app, 510, 330), std::vector<std::string>{"0"});
    EXPECT_EQ(texts_at(app, 510, 360), std::vector<std::string>{"0"});
    EXPECT_EQ(texts_at(app, 510, 390), std::vector<std::string>{"1/3/2026"});
    EXPECT_FALSE(file_exists(app.save_path()));
}

TEST(RecordPages, EveryPageDrawsItsHeadingInPlaceOfTheTitleLineAndItsControls) {
    TestApp app;
    enter_record_room(app, save_text(100, "40", full_log(40)));
    for (int page = 1; page <= 4; ++page) {
        if (page > 1) app.tap(page == 2 ? 320 : 500, 660).arm();
        SCOPED_TRACE("page " + std::to_string(page));
        const auto headings = app.drawn({.kind = DrawCommand::Kind::text, .role = 0});
        ASSERT_EQ(headings.size(), 1u);
        EXPECT_EQ(headings[0], drawn_text_at(320, 230, 0, "Record"));
        EXPECT_TRUE(app.shows_image("spr_fb"));
        EXPECT_TRUE(app.shows_image("spr_continue"));
        for (const auto& c : app.screen()) {
            if (c.kind == DrawCommand::Kind::text) {
                EXPECT_EQ(c.align, Align::center) << c.text;
                EXPECT_EQ(c.colour, Colour::black) << c.text;
            }
        }
        if (page == 1) continue;
        EXPECT_EQ(texts_at(app, 230, 330), std::vector<std::string>{"Last 35 Training Days"});
        EXPECT_EQ(texts_at(app, 510, 330), std::vector<std::string>{"Squats Done"});
        EXPECT_EQ(texts_at(app, 230, 660), std::vector<std::string>{"<<< Previous"});
        EXPECT_EQ(texts_at(app, 510, 660),
                  page == 4 ? std::vector<std::string>{} : std::vector<std::string>{"Next >>>"});
    }
}

// The rows cover a count of 0, a missing count, a missing date, and a date of None beside a
// negative count; a blank half must not blank the other. The fifth row is index -1, as Day is 4.
TEST(RecordPages, DateAndCountAreDrawnIndependently) {
    TestApp app;
    enter_record_room(
        app,
        save_text(100, "4",
                  {{3, "5/3/2026", "0"}, {2, "4/3/2026", std::nullopt}, {1, std::nullopt, "25"}, {0, "None", "-7"}}));
    EXPECT_EQ(rows_drawn(app, 1),
              (std::vector<Row>{{"5/3/2026", ""}, {"4/3/2026", ""}, {"", "25"}, {"", ""}, {"", ""}}));
}

// Day 1 puts index 0 in the first row and -1 and -2 in the next two. The file has entries under
// those negative keys, so looking them up would show them.
TEST(RecordPages, IndexesBelowZeroAreNotRead) {
    TestApp app;
    enter_record_room(app,
                      save_text(100, "1", {{0, "1/3/2026", "19"}, {-1, "31/12/2025", "50"}, {-2, "30/12/2025", "50"}}));
    EXPECT_EQ(rows_drawn(app, 1), (std::vector<Row>{{"1/3/2026", "19"}, {"", ""}, {"", ""}, {"", ""}, {"", ""}}));
}

TEST(RecordPages, TurningBackToPageOneReadsTheTotalsAgain) {
    TestApp app;
    enter_record_room(app, save_text(600, "6", full_log(6)));
    turn_to(app, 2);
    // Another use of the file changes it while page 2 is up.
    app.store.open();
    app.store.write_int("save1", "Total", 12345);
    app.store.write_int("save1", "Day", 7);
    app.store.write_text("Date", "6", "9/9/2026");
    app.store.close();
    // This value is in neither state of the file, so the total below has to come from a fresh
    // read.
    app.runtime.state.total = -1;
    app.tap(100, 660);
    EXPECT_EQ(app.screen_kind(), "record_control");
    EXPECT_EQ(app.runtime.state.total, 12345);
    EXPECT_EQ(app.runtime.state.daysfollowed, 7);
    EXPECT_EQ(texts_at(app, 510, 330), std::vector<std::string>{"12345"});
    EXPECT_EQ(texts_at(app, 510, 360), std::vector<std::string>{"7"});
    // Day 7 makes index 6 the newest. It was given a date but no count, as the seeded log ends at
    // index 5.
    EXPECT_EQ(rows_drawn(app, 1).front(), Row("9/9/2026", ""));
}

TEST(RecordPages, LaterPagesUseTheDayCountThatPageOneRead) {
    TestApp app;
    enter_record_room(app, save_text(100, "40", full_log(40)));
    // A later change of Day is not read by page 2.
    app.store.open();
    app.store.write_int("save1", "Day", 10);
    app.store.close();
    turn_to(app, 2);
    // With the new Day of 10, page 2 would start at index 10 - 5 - 1 = 4; it must start at 34.
    EXPECT_EQ(rows_drawn(app, 2), expected_rows(40, 2));
}

struct DayCase {
    std::string name;
    std::string stored;
    std::int64_t read;
};

class ExtremeDay : public testing::TestWithParam<DayCase> {};

TEST_P(ExtremeDay, ShowsOnlyTheEntriesThatExistAndStaysWorking) {
    const DayCase c = GetParam();
    std::vector<LogEntry> log;
    for (std::int64_t back = 1; back <= 40; ++back) {
        // Subtracting from int_min would overflow, which is undefined for signed integers, so
        // int_min itself is used for all 40 steps. For -3 the indexes start at -4. Either way the
        // log stays empty.
        const std::int64_t i = c.read > int_min + 40 ? c.read - back : int_min;
        // Values follow the distance from the end, not the index, so they stay small at the top of
        // the range: for int_max, index int_max - 1 holds count 1.
        if (i >= 0) log.push_back({i, date_of(back), std::to_string(back)});
    }
    TestApp app;
    enter_record_room(app, save_text(100, c.stored, log));
    EXPECT_EQ(app.runtime.state.daysfollowed, c.read);
    EXPECT_EQ(texts_at(app, 510, 360), std::vector<std::string>{std::to_string(c.read)});
    for (int page = 1; page <= 4; ++page) {
        if (page > 1) app.tap(page == 2 ? 320 : 500, 660).arm();
        ASSERT_EQ(app.screen_kind(), page_kind(page));
        const auto rows = rows_drawn(app, page);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::int64_t back = skipped_before(page) + static_cast<std::int64_t>(r) + 1;
            if (c.read > 0)
                EXPECT_EQ(rows[r], Row(date_of(back), std::to_string(back))) << "page " << page << " row " << r + 1;
            else
                EXPECT_EQ(rows[r], Row("", "")) << "page " << page << " row " << r + 1;
        }
    }
    // Back down to page 1 and out of the room.
    app.tap(100, 660).arm().tap(100, 660).arm().tap(100, 660).arm();
    EXPECT_EQ(app.screen_kind(), "record_control");
    app.tap(320, 850);
    EXPECT_EQ(app.runtime.room(), Room::rm_start);
}

// Text beyond the 64-bit range must read as the nearest limit: 1e30 as int_max and -1e30 as
// int_min.
INSTANTIATE_TEST_SUITE_P(RecordPages, ExtremeDay,
                         testing::Values(DayCase{"Largest", "9223372036854775807", int_max},
                                         DayCase{"BeyondTheRange", "1e30", int_max}, DayCase{"Negative", "-3", -3},
                                         DayCase{"Smallest", "-9223372036854775808", int_min},
                                         DayCase{"BelowTheRange", "-1e30", int_min}),
                         [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace trevlo::test
