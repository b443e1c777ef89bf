// Where the canvas stands in a window: scaled to fit with its aspect kept,
// centred, with bars on the two sides that are left over.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/draw_list.h"

namespace trevlo {

struct CanvasPoint {
    double x = 0;
    double y = 0;
};

struct Viewport {
    int window_width = 0;
    int window_height = 0;
    // Window pixels per canvas unit.
    double scale = 1;
    // The canvas's top-left corner in window pixels.
    int left = 0;
    int top = 0;

    bool operator==(const Viewport&) const = default;

    int canvas_pixel_width() const { return static_cast<int>(std::lround(canvas_width * scale)); }
    int canvas_pixel_height() const { return static_cast<int>(std::lround(canvas_height * scale)); }

    double to_window_x(double canvas_x) const { return left + canvas_x * scale; }
    double to_window_y(double canvas_y) const { return top + canvas_y * scale; }

    // The canvas position under a window position; none over the bars.
    std::optional<CanvasPoint> to_canvas(double window_x, double window_y) const {
        if (scale <= 0) return std::nullopt;
        const double x = (window_x - left) / scale;
        const double y = (window_y - top) / scale;
        if (x < 0 || y < 0 || x >= canvas_width || y >= canvas_height) return std::nullopt;
        return CanvasPoint{x, y};
    }
};

// The most window pixels per canvas unit: beyond the screens made (an 8K
// one), the art's pictures would take gigabytes and seconds to draw, so a
// larger window shows the canvas at this scale with wider bars.
inline constexpr double most_scale = 6;

// The largest canvas that fits the window, up to `most_scale`.
inline Viewport fit_canvas(int window_width, int window_height) {
    Viewport v;
    v.window_width = std::max(window_width, 1);
    v.window_height = std::max(window_height, 1);
    v.scale = std::min({v.window_width / canvas_width, v.window_height / canvas_height, most_scale});
    v.left = (v.window_width - v.canvas_pixel_width()) / 2;
    v.top = (v.window_height - v.canvas_pixel_height()) / 2;
    return v;
}

}  // namespace trevlo
