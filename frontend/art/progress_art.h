// The progress picture: the user's figures, the calendar of the last 53
// weeks, the total's curve and the programme's map, in the art's shapes and
// colours. It has no more shapes for a lifetime of training than for a few
// months (the curve is sampled to at most 120 points), so a lifetime is
// drawn in about the time of a week.
#pragma once

#include "frontend/art/art.h"
#include "records/progress.h"

namespace trevlo::art {

inline constexpr int progress_width = 640;
inline constexpr int progress_height = 1120;

// Where the picture puts things, in picture units, for the tests to look at.
namespace progress_layout {
inline constexpr double calendar_left = 88;
inline constexpr double cell_pitch = 19.5;
inline constexpr double cell_size = 16;
// The calendar's two bands: the first 27 weeks, then the last 26.
inline constexpr int first_band_weeks = 27;
inline constexpr double band_top[2] = {356, 534};
inline constexpr double map_left = 24;
inline constexpr double map_group = 74;
inline constexpr double map_cell = 20;
inline constexpr double map_cell_pitch = 23;
inline constexpr double map_top = 1028;
inline constexpr double map_bottom = 1064;
}  // namespace progress_layout

// The centre of the calendar's cell of day `cell` (0 the first Monday); its
// weeks run from the right where the language is written from right to left.
Point calendar_cell_centre(int cell);
// The centre of the programme map's cell of a level (1..8) and day (1..3).
Point map_cell_centre(int level, int day);

// The colour of a calendar cell of each shade (0: no training), in the look drawn now.
Rgba calendar_shade(int shade);
// The map's cells in the light look: days done, the day to train next, days
// to come (Palette has each look's).
inline constexpr Rgba map_done = bar_fill;
inline constexpr Rgba map_next = teal_dark;
inline constexpr Rgba map_to_come = ink_white;

Picture progress_picture(const Progress& progress);

}  // namespace trevlo::art
