// What a frame offers to be pressed: each screen's controls, declared as it
// draws, for the keyboard, the screen reader and the headless driver.
#pragma once

#include <string>
#include <string_view>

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

// One control's tap band and the words its button shows: declared once, it
// answers the touch and the frame's controls alike. A tap counts strictly
// inside the band, or with `half_open` from its low edge up to its high one;
// a side on the canvas's edge does not bound it.
struct TapBand {
    enum class Edge { strict, half_open };
    std::string_view name;
    Band band;
    Edge edge = Edge::strict;

    constexpr bool hit(double x, double y) const {
        return along(x, band.x0, band.x1, 0, canvas_width) && along(y, band.y0, band.y1, 0, canvas_height);
    }

private:
    constexpr bool along(double v, double lo, double hi, double edge_lo, double edge_hi) const {
        const bool above = lo == edge_lo || (edge == Edge::strict ? v > lo : v >= lo);
        const bool below = hi == edge_hi || v < hi;
        return above && below;
    }
};

struct Control {
    // The words its button shows.
    std::string name;
    Band band;
    // Whether it shows the current choice.
    bool current = false;
    // Whether it leaves the app (a link, a share) or erases data: never where
    // the keyboard's focus starts on a screen.
    bool away = false;

    bool operator==(const Control&) const = default;
};

}  // namespace trevlo
