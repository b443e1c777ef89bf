#include "frontend/art/progress_art.h"

#include <algorithm>
#include <array>
#include <string>

#include "frontend/art/shapes.h"
#include "platform/words.h"

namespace trevlo::art {

namespace {

using namespace progress_layout;

// TRANSLATORS: the months' short names over the progress picture's calendar (three letters or so).
constexpr std::array<const char*, 12> month_names{N_("Jan"), N_("Feb"), N_("Mar"), N_("Apr"), N_("May"), N_("Jun"),
                                                  N_("Jul"), N_("Aug"), N_("Sep"), N_("Oct"), N_("Nov"), N_("Dec")};
// Months marked closer than this many columns to the one before are left unnamed.
constexpr int month_label_columns = 3;

constexpr double curve_left = calendar_left;
constexpr double curve_right = 600;
constexpr double curve_top = 776;
constexpr double curve_bottom = 916;
// The curve's axis spans at least this many training days: a shorter log
// draws its curve over its share of the width, so that its width says how
// many days it spans (one day is a short step, not a climb across it all).
constexpr std::int64_t curve_least_days = 10;

// At most this share of the size for one character's advance in DejaVu Sans
// (its widest common glyphs, digits among them), bold and regular.
constexpr double bold_advance = 0.72;
constexpr double regular_advance = 0.66;

// Counts bytes, not glyphs, so multi-byte UTF-8 text is overestimated. Eight bold digits at size
// 32 give 8 * 32 * 0.72 = 184.32.
double widest(const std::string& text, double size, bool bold) {
    return static_cast<double>(text.size()) * size * (bold ? bold_advance : regular_advance);
}

// A word centred on (x, y), made smaller when it could be wider than `room`.
void label(Picture& p, std::string text, double x, double y, double size, bool bold, Rgba colour,
           double room = progress_width - 40) {
    const double w = widest(text, size, bold);
    // The estimate grows in step with the size, so this factor brings it to exactly room: 25
    // regular characters at 20 come to 330, and in a room of 264 the size drops to 16.
    if (w > room) size *= room / w;
    p.labels.push_back({std::move(text), x, y, size, bold, colour});
}

std::string days(std::int64_t n) { return ntr("%d day", "%d days", n); }

// Across the picture, where the language is written from right to left:
// its figures read from the right, its calendar runs from the right (the
// curve keeps its axis as a graph has it, the first day at the left).
double read_across(double x) { return right_to_left() ? progress_width - x : x; }

// A day's cell of the calendar or its key: white and outlined for no training, else in its shade.
void day_cell(Picture& p, Point c, int shade) {
    const double h = cell_size / 2;
    p.shapes.push_back(
        rect(c.x - h, c.y - h, c.x + h, c.y + h, 3, calendar_shade(shade), shade == 0 ? 1.5 : 0, palette().grey_line));
}

void tile(Picture& p, double x0, double y0, std::string caption, std::string value) {
    p.shapes.push_back(rect(x0, y0, x0 + 288, y0 + 88, 14, palette().teal_mist));
    label(p, std::move(caption), x0 + 144, y0 + 26, 20, false, palette().grey_text, 288 - 24);
    label(p, std::move(value), x0 + 144, y0 + 62, 32, true, palette().ink_black, 288 - 24);
}

void figures(Picture& p, const Progress& g) {
    // A tile's left edge, 288 wide.
    const double first = read_across(24 + 144) - 144;
    const double second = read_across(328 + 144) - 144;
    tile(p, first, 80, tr("Lifetime total"), std::to_string(g.total));
    if (g.best)
        tile(p, second, 80, g.best->date.empty() ? tr("Best day") : trf("Best day, %s", {g.best->date}),
             std::to_string(g.best->squats));
    else
        tile(p, second, 80, tr("Best day"), tr("None yet"));
    tile(p, first, 180, tr("Current run"), days(g.current_run));
    tile(p, second, 180, tr("Longest run"), days(g.longest_run));
}

void calendar(Picture& p, const Progress& g) {
    label(p,
          trf("Last 53 weeks: %s",
              {g.calendar_days == 0 ? std::string(tr("no training day yet")) : training_days_text(g.calendar_days)}),
          320, 306, 22, true, palette().ink_black);
    // TRANSLATORS: the weekdays' short names beside the calendar's rows.
    static constexpr std::array<const char*, 3> weekdays{N_("Mon"), N_("Wed"), N_("Fri")};
    for (const double top : band_top)
        for (std::size_t i = 0; i < weekdays.size(); ++i)
            label(p, tr(weekdays[i]), read_across(50), top + static_cast<double>(i * 2) * cell_pitch + cell_size / 2,
                  18, false, palette().grey_text);
    for (int cell = 0; cell < g.shown_cells; ++cell)
        day_cell(p, calendar_cell_centre(cell), g.calendar[static_cast<std::size_t>(cell)].shade);
    int last_column[2] = {-month_label_columns, -month_label_columns};
    for (const Progress::MonthMark& m : g.months) {
        const int band = m.column < first_band_weeks ? 0 : 1;
        const int column = m.column - band * first_band_weeks;
        if (column - last_column[band] < month_label_columns) continue;
        last_column[band] = column;
        label(p, tr(month_names[static_cast<std::size_t>(m.month - 1)]),
              read_across(calendar_left + column * cell_pitch + cell_size / 2), band_top[band] - 16, 18, false,
              palette().grey_text);
    }
    // The key to the shades.
    label(p, tr("Less"), read_across(246), 700, 18, false, palette().grey_text);
    for (int shade = 0; shade <= 4; ++shade) day_cell(p, {read_across(280.0 + shade * 22), 700}, shade);
    label(p, tr("More"), read_across(404), 700, 18, false, palette().grey_text);
}

void curve(Picture& p, const Progress& g) {
    label(p, tr("Squats over the training days"), 320, 748, 22, true, palette().ink_black);
    p.shapes.push_back(line({curve_left, curve_bottom}, {curve_right, curve_bottom}, 2, palette().grey_line));
    p.shapes.push_back(line({curve_left, curve_top}, {curve_left, curve_bottom}, 2, palette().grey_line));
    const double most = g.curve.empty() ? 0 : static_cast<double>(g.curve.back());
    label(p, "0", 64, curve_bottom, 18, false, palette().grey_text);
    if (g.logged == 0 || g.curve.size() < 2) {
        label(p, tr("No training day yet."), 344, 830, 22, false, palette().ink_black);
        label(p, tr("Your first one starts it all!"), 344, 862, 22, false, palette().ink_black);
        return;
    }
    // The largest sum, left of the axis, or reaching over the plot's empty top left when it is long.
    const std::string most_text = std::to_string(g.curve.back());
    label(p, most_text, std::max(64.0, 8 + widest(most_text, 18, false) / 2), curve_top, 18, false,
          palette().grey_text);
    label(p,
          g.logged == 1 ? std::string(tr("Training day 1"))
                        : ntr("Training days 1 to %d", "Training days 1 to %d", g.logged),
          344, 940, 18, false, palette().grey_text);
    std::vector<Point> at;
    const double steps = static_cast<double>(g.curve.size() - 1);
    // The share of the axis's width the curve takes: all of it from curve_least_days on.
    const double reach = g.logged >= curve_least_days
                             ? 1.0
                             : static_cast<double>(g.logged) / static_cast<double>(curve_least_days);
    for (std::size_t i = 0; i < g.curve.size(); ++i) {
        const double share = most > 0 ? static_cast<double>(g.curve[i]) / most : 0;
        at.push_back({curve_left + (curve_right - curve_left) * static_cast<double>(i) / steps * reach,
                      curve_bottom - (curve_bottom - curve_top) * share});
    }
    // The area under the curve, a slice a segment: a box below the slice's
    // lower end and a triangle over it up to the curve; each part reaches a
    // little under its neighbours, so that no seam shows. Then the curve.
    constexpr double over = 0.75;
    for (std::size_t i = 1; i < at.size(); ++i) {
        const Point a = at[i - 1];
        const Point b = at[i];
        const double low = std::max(a.y, b.y);
        const double right = i + 1 < at.size() ? b.x + over : b.x;
        if (low < curve_bottom) p.shapes.push_back(rect(a.x, low - over, right, curve_bottom, 0, palette().teal_mist));
        if (a.y != b.y) {
            Shape s;
            s.kind = Shape::Kind::polygon;
            // The third corner stands under the higher end, level with the lower.
            s.points = {a, b, a.y < b.y ? Point{a.x, low} : Point{b.x, low}};
            s.fill = palette().teal_mist;
            p.shapes.push_back(std::move(s));
        }
    }
    for (std::size_t i = 1; i < at.size(); ++i) p.shapes.push_back(line(at[i - 1], at[i], 3, palette().teal_dark));
}

void programme_map(Picture& p, const Progress& g) {
    label(p, trf("Programme: %s", {place_text(g)}), 320, 984, 22, true, palette().ink_black);
    for (int level = 1; level <= 8; ++level) {
        label(p, std::to_string(level), map_cell_centre(level, 2).x, 1012, 18, true, palette().grey_text);
        for (int day = 1; day <= 3; ++day) {
            const Point c = map_cell_centre(level, day);
            const double hx = map_cell / 2;
            const double hy = (map_bottom - map_top) / 2;
            const bool here = g.place && g.place->level == level && g.place->day == day;
            const bool done = g.place && (level < g.place->level || (level == g.place->level && day < g.place->day));
            if (here) {
                p.shapes.push_back(rect(c.x - hx - 5, c.y - hy - 5, c.x + hx + 5, c.y + hy + 5, 7, {0, 0, 0, 0}, 3,
                                        palette().focus_ring));
                label(p, tr("Now"), c.x, map_bottom + 22, 18, true, palette().ink_black);
            }
            // Days to come are white, outlined.
            const Rgba fill = here ? palette().map_next : done ? palette().map_done : palette().map_to_come;
            p.shapes.push_back(
                rect(c.x - hx, c.y - hy, c.x + hx, c.y + hy, 4, fill, here || done ? 0 : 1.5, palette().grey_line));
        }
    }
}

}  // namespace

Point calendar_cell_centre(int cell) {
    const int week = cell / 7;
    const int band = week < first_band_weeks ? 0 : 1;
    const int column = week - band * first_band_weeks;
    return {read_across(calendar_left + column * cell_pitch + cell_size / 2),
            band_top[band] + (cell % 7) * cell_pitch + cell_size / 2};
}

// Both arguments count from 1. Level 3 day 2 has its x at 24 + 2 * 74 + 23 + 10 + 2 = 207.
Point map_cell_centre(int level, int day) {
    return {map_left + (level - 1) * map_group + (day - 1) * map_cell_pitch + map_cell / 2 + 2,
            (map_top + map_bottom) / 2};
}

Rgba calendar_shade(int shade) { return palette().calendar[std::clamp(shade, 0, 4)]; }

Picture progress_picture(const Progress& g) {
    Picture p;
    p.width = progress_width;
    p.height = progress_height;
    p.shapes.push_back(rect(0, 0, progress_width, progress_height, 0, palette().background));
    label(p, tr("Your progress"), 320, 44, 36, true, palette().ink_black);
    figures(p, g);
    calendar(p, g);
    curve(p, g);
    programme_map(p, g);
    return p;
}

}  // namespace trevlo::art
