// The progress picture drawn from the figures: a shaded cell for each day
// trained, the programme's map with the place marked for every code, the
// encouragement of an empty log, as many shapes for a lifetime of training
// as for a few months, and every word and cell readable against what lies
// under it.
#include "frontend/art/progress_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/words.h"
#include "programme/programme_table.h"
#include "support/contrast.h"
#include "support/logged_days.h"

namespace trevlo {
namespace {

// 5 March 2026 is a Thursday. The calendar's expected cell counts hang on that weekday, so another
// date here changes them too.
constexpr CivilDate today{2026, 3, 5};

// Save data holding the given log and programme code; dates in the log are written day first, so
// 1/3/2026 is 1 March.
std::string savedata(const std::vector<test::Logged>& log, Code code = 111) { return test::savedata_of(log, 0, code); }

// Strict on all four sides: a point on a box's edge is outside it. Lines and other kinds of shape
// never match.
bool inside(const art::Shape& s, art::Point p) {
    return s.kind == art::Shape::Kind::rounded_rect && p.x > s.x0 && p.x < s.x1 && p.y > s.y0 && p.y < s.y1;
}

// The topmost box drawn over a point, but for the picture's background.
const art::Shape* box_at(const art::Picture& picture, art::Point p) {
    // Shapes are painted in order, so the search runs from the last one back and the first hit is
    // the one on top. The last reverse position is shapes[0], the background, which is passed
    // over.
    for (auto it = picture.shapes.rbegin(); it != picture.shapes.rend(); ++it)
        if (inside(*it, p) && it != picture.shapes.rend() - 1) return &*it;
    // No box but the background covers the point; callers read this as an empty spot.
    return nullptr;
}

// Matches the whole text exactly and returns the first such label, or null. The pointer reaches
// into the picture, which must outlive it.
const art::Label* label(const art::Picture& picture, const std::string& text) {
    for (const art::Label& l : picture.labels)
        if (l.text == text) return &l;
    return nullptr;
}

TEST(ProgressPicture, ShadesTheCellOfEachDayTrainedAndDrawsNoneAfterToday) {
    const Progress g = progress_of(savedata({{"1/3/2026", 19}, {"3/3/2026", 76}, {"5/3/2026", 40}}), today);
    const art::Picture p = art::progress_picture(g);
    for (int cell = 0; cell < calendar_cells; ++cell) {
        const art::Shape* s = box_at(p, art::calendar_cell_centre(cell));
        // The last week is drawn only up to today, so from shown_cells on not even an outlined
        // empty box may appear.
        if (cell >= g.shown_cells) {
            EXPECT_EQ(s, nullptr) << "day " << cell << " is after today";
            continue;
        }
        ASSERT_NE(s, nullptr) << cell;
        const int shade = g.calendar[static_cast<std::size_t>(cell)].shade;
        EXPECT_EQ(s->fill, art::calendar_shade(shade)) << cell;
        // The outline goes with shade 0 and no other: a trained day has a fill and no outline.
        EXPECT_EQ(s->outline > 0, shade == 0) << "an empty day is outlined";
    }
    // first_day is the day number of cell 0, so the difference is the cell's index; 3 March lies
    // two cells after 1 March.
    const auto cell_of = [&](int day) { return static_cast<int>(days_from_civil({2026, 3, day}) - g.first_day); };
    // The loop above compares the picture with the shades in Progress itself. These three pin the
    // shades down from the log: 76 gives 4, 19 gives 1 and 40 gives 3.
    EXPECT_EQ(box_at(p, art::calendar_cell_centre(cell_of(3)))->fill, art::calendar_shade(4));
    EXPECT_EQ(box_at(p, art::calendar_cell_centre(cell_of(1)))->fill, art::calendar_shade(1));
    EXPECT_EQ(box_at(p, art::calendar_cell_centre(cell_of(5)))->fill, art::calendar_shade(3));
    EXPECT_TRUE(label(p, "Last 53 weeks: 3 training days"));
    EXPECT_TRUE(label(p, "Mar"));
    EXPECT_TRUE(label(p, "Best day, 3/3/2026"));
}

// Goes through 8 x 3 x 3 = 72 codes and checks all 24 cells of the map for each.
TEST(ProgressPicture, MarksThePlaceInTheProgrammeForEveryCode) {
    for (int level = 1; level <= 8; ++level)
        for (int day = 1; day <= 3; ++day)
            for (int difficulty = 1; difficulty <= 3; ++difficulty) {
                const Code code = make_code(level, day, difficulty);
                const art::Picture p = art::progress_picture(progress_of(savedata({}, code), today));
                for (int l = 1; l <= 8; ++l)
                    for (int d = 1; d <= 3; ++d) {
                        const art::Shape* s = box_at(p, art::map_cell_centre(l, d));
                        ASSERT_NE(s, nullptr) << code << ": " << l << d;
                        // With level 3, day 2 as the place, levels 1 and 2 and day 1 of level 3
                        // are done: 7 cells. One is next and the other 16 are still to come.
                        const bool done = l < level || (l == level && d < day);
                        const art::Rgba expected = l == level && d == day ? art::map_next
                                                   : done                 ? art::map_done
                                                                          : art::map_to_come;
                        EXPECT_EQ(s->fill, expected) << code << ": level " << l << " day " << d;
                    }
                // The word stands centred over the marked cell's column, so it has to move with
                // the day as well as the level.
                const art::Label* now = label(p, "Now");
                ASSERT_NE(now, nullptr) << code;
                EXPECT_DOUBLE_EQ(now->x, art::map_cell_centre(level, day).x);
                EXPECT_TRUE(label(p, "Programme: Level " + std::to_string(level) + ", day " + std::to_string(day) +
                                         ", " + std::string(difficulty_name(difficulty))))
                    << code;
            }
    // A code that gives no place on the map: nothing is marked, and even the first cell counts as
    // to come, neither next nor done.
    const art::Picture odd = art::progress_picture(progress_of(savedata({}, 934), today));
    EXPECT_FALSE(label(odd, "Now"));
    EXPECT_EQ(box_at(odd, art::map_cell_centre(1, 1))->fill, art::map_to_come);
}

TEST(ProgressPicture, AnEmptyLogShowsAnEmptyCalendarAndAWordOfEncouragement) {
    const art::Picture p = art::progress_picture(progress_of(std::string_view(""), today));
    EXPECT_TRUE(label(p, "No training day yet."));
    EXPECT_TRUE(label(p, "Your first one starts it all!"));
    EXPECT_TRUE(label(p, "None yet"));
    EXPECT_TRUE(label(p, "Last 53 weeks: no training day yet"));
    // 52 whole weeks and Monday to Thursday of the current one, 368 cells. Later cells have no box
    // for box_at to return.
    for (int cell = 0; cell < 52 * 7 + 4; ++cell)
        EXPECT_EQ(box_at(p, art::calendar_cell_centre(cell))->fill, art::calendar_shade(0)) << cell;
}

TEST(ProgressPicture, HasAsManyShapesForALifetimeAsForHalfAYearAndAllInside) {
    std::vector<test::Logged> half_year;
    std::vector<test::Logged> lifetime;
    // Adding 1 to a datetime moves it one day. The long log runs from 1800 past today and so fills
    // the calendar, while the short one ends long before it. Equal shape counts therefore also
    // show that a trained cell takes as many shapes as an empty one.
    for (int i = 0; i < 100000; ++i) {
        const std::string date = date_text(datetime_from_civil({{1800, 1, 1}, 9, 0, 0}) + i);
        if (i < most_curve_points) half_year.push_back({date, 19});
        // The figures cycle from 19 to 78, so the long curve is not a plain straight climb.
        lifetime.push_back({date, 19 + i % 60});
    }
    const art::Picture few = art::progress_picture(progress_of(savedata(half_year), today));
    const art::Picture many = art::progress_picture(progress_of(savedata(lifetime), today));
    EXPECT_EQ(many.shapes.size(), few.shapes.size());
    EXPECT_TRUE(label(many, "Training days 1 to 100000"));
    for (const art::Shape& s : many.shapes) {
        // One unit of slack is allowed past the right and bottom edges, none past the left and
        // top.
        const auto in = [](double v, double hi) { return std::isfinite(v) && v >= 0 && v <= hi + 1; };
        EXPECT_TRUE(in(s.x0, art::progress_width) && in(s.x1, art::progress_width) && in(s.y0, art::progress_height) &&
                    in(s.y1, art::progress_height));
        for (const art::Point& pt : s.points)
            EXPECT_TRUE(in(pt.x, art::progress_width) && in(pt.y, art::progress_height));
    }
}

// The curve's line segments: the strokes 3 units wide.
std::vector<const art::Shape*> curve_lines(const art::Picture& picture) {
    std::vector<const art::Shape*> out;
    // The exact width tells the curve from the axis and other strokes. Segments keep their drawing
    // order, so the first starts the curve and the last ends it.
    for (const art::Shape& s : picture.shapes)
        if (s.kind == art::Shape::Kind::line && s.width == 3) out.push_back(&s);
    return out;
}

// The curve's width says how many training days it spans: one day is a short
// step at the left, not a climb across the whole width; from ten days on it
// takes the whole width.
TEST(ProgressPicture, TheCurvesWidthFollowsTheDaysItSpans) {
    // share is the part of the plot's width the curve should take: a tenth for each day, and never
    // more than the whole, so 4 days give 0.4 and 30 give 1.
    struct Case {
        int days;
        double share;
        const char* axis;
    };
    for (const Case c : {Case{1, 0.1, "Training day 1"}, Case{4, 0.4, "Training days 1 to 4"},
                         Case{10, 1.0, "Training days 1 to 10"}, Case{30, 1.0, "Training days 1 to 30"}}) {
        std::vector<test::Logged> log;
        for (int i = 0; i < c.days; ++i)
            log.push_back({date_text(datetime_from_civil({{2026, 1, 1}, 9, 0, 0}) + i), 20});
        const art::Picture p = art::progress_picture(progress_of(savedata(log), today));
        const auto lines = curve_lines(p);
        // As many segments as days means one point more than days: the curve has a starting point
        // before the first day, so even a single day draws a line.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.days)) << c.days;
        const double left = lines.front()->x0;
        const double right = lines.back()->x1;
        // 600 is the plot's right end and left is where the curve starts; the share is measured
        // between them.
        EXPECT_NEAR((right - left) / (600 - left), c.share, 1e-9) << c.days;
        // y grows downwards, so a climbing curve ends at a smaller y.
        EXPECT_LT(lines.back()->y1, lines.front()->y0) << "it climbs to the total";
        EXPECT_TRUE(label(p, c.axis)) << c.axis;
    }
}

using test::contrast;

TEST(ProgressPicture, EveryWordReadsAt4To1AndEveryCellStandsApartAt3To1) {
    const art::Picture p = art::progress_picture(
        progress_of(savedata({{"4/3/2026", 19}, {"5/3/2026", 35}}, 212), today));
    for (const art::Label& l : p.labels) {
        // box_at leaves out the background shape, so a label with no box beneath it is compared
        // with the background colour.
        const art::Shape* under = box_at(p, {l.x, l.y});
        EXPECT_GE(contrast(l.colour, under != nullptr ? under->fill : art::background), 4.5) << l.text;
    }
    // Starts at 1 because an empty day is told by its outline, not by its fill.
    for (int shade = 1; shade <= 4; ++shade)
        EXPECT_GE(contrast(art::calendar_shade(shade), art::background), 3.0) << shade;
    for (const art::Rgba c : {art::map_done, art::map_next, art::grey_line, art::focus_ring})
        EXPECT_GE(contrast(c, art::background), 3.0);
}

}  // namespace
}  // namespace trevlo

namespace trevlo {
namespace {

// Written from right to left, the figures and the calendar read from the
// right: the first tile and the first week at the right, the weekdays'
// names at the right edge; each day keeps its shade; the curve's axis stays.
TEST(ProgressPictureRightToLeft, TheCalendarAndTheFiguresRunFromTheRight) {
    const Progress g = progress_of(savedata({{"1/3/2026", 19}, {"3/3/2026", 76}, {"5/3/2026", 40}}), today);
    const art::Picture english = art::progress_picture(g);
    // calendar_cell_centre follows the language in force, so the left-to-right centres are taken
    // before Arabic is chosen.
    const std::vector<art::Point> english_cells = {art::calendar_cell_centre(0), art::calendar_cell_centre(7)};
    bind_catalogues(std::filesystem::path(TREVLO_BINARY).parent_path().string() + "/locale");
    ASSERT_EQ(choose_languages({"ar"}), "ar");
    const art::Picture arabic = art::progress_picture(g);
    const art::Point first = art::calendar_cell_centre(0);
    const art::Point next_week = art::calendar_cell_centre(7);
    // The language is shared by the whole process. It is put back once the Arabic picture and
    // centres are in hand, so the checks below and later tests run in the default one.
    choose_languages({});
    EXPECT_DOUBLE_EQ(first.x, art::progress_width - english_cells[0].x);
    EXPECT_DOUBLE_EQ(first.y, english_cells[0].y);
    EXPECT_LT(next_week.x, first.x) << "the weeks run leftwards";
    for (int cell = 0; cell < g.shown_cells; ++cell) {
        // This centre is again the left-to-right one; the same day in the Arabic picture lies at
        // its mirror image, width less x, on the same row.
        const art::Point at = art::calendar_cell_centre(cell);
        const art::Shape* was = box_at(english, at);
        const art::Shape* now = box_at(arabic, {art::progress_width - at.x, at.y});
        ASSERT_NE(was, nullptr) << cell;
        ASSERT_NE(now, nullptr) << cell;
        EXPECT_EQ(now->fill, was->fill) << cell;
    }
    // The first tile (the lifetime total) at the right, the curve's axis at the left as before.
    const auto tile_at = [](const art::Picture& p, double y) {
        // Left edges of the 288-wide boxes whose top is at y, in drawing order, so the first entry
        // is the first tile wherever it stands.
        std::vector<double> lefts;
        for (const art::Shape& s : p.shapes)
            if (s.kind == art::Shape::Kind::rounded_rect && s.y0 == y && s.x1 - s.x0 == 288) lefts.push_back(s.x0);
        return lefts;
    };
    EXPECT_EQ(tile_at(english, 80), (std::vector<double>{24, 328}));
    // Mirroring takes a left edge x to width - x - 288: in a width of 640, 24 becomes 328 and 328
    // becomes 24.
    EXPECT_EQ(tile_at(arabic, 80), (std::vector<double>{328, 24}));
    const auto axis = [](const art::Picture& p) {
        std::vector<art::Shape> lines;
        for (const art::Shape& s : p.shapes)
            if (s.kind == art::Shape::Kind::line) lines.push_back(s);
        // The first two lines drawn stand for the axis; their starting x must be the same in both
        // languages, since the curve is not mirrored.
        return lines.size() >= 2 ? std::make_pair(lines[0].x0, lines[1].x0) : std::make_pair(-1.0, -1.0);
    };
    EXPECT_EQ(axis(arabic), axis(english));
}

}  // namespace
}  // namespace trevlo
