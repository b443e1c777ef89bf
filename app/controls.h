// What a frame offers to be pressed: each screen's controls, declared as it
// draws, for the keyboard, the screen reader and the headless driver.
#pragma once

#include <string>

#include "app/draw_list.h"

namespace trevlo {

// A tap band in canvas units; a side left open is the canvas's edge.
struct Band {
    double x0 = 0;
    double y0 = 0;
    double x1 = canvas_width;
    double y1 = canvas_height;

    double centre_x() const { return (x0 + x1) / 2; }
    double centre_y() const { return (y0 + y1) / 2; }
    bool operator==(const Band&) const = default;
};

// A band across the whole width.
inline constexpr Band across(double y0, double y1) { return Band{0, y0, canvas_width, y1}; }

struct Control {
    // The words its button shows.
    std::string name;
    Band band;
    // Whether it shows the current choice.
    bool current = false;

    bool operator==(const Control&) const = default;
};

}  // namespace trevlo
