// The shapes the art's pictures are built from, in picture units.
#pragma once

#include "frontend/art/art.h"

namespace trevlo::art {

// Stores the corners as given, without ordering them, so pass the top-left one first.
inline Shape rect(double x0, double y0, double x1, double y1, double radius, Rgba fill, double outline = 0,
                  Rgba outline_colour = {}) {
    Shape s;
    s.kind = Shape::Kind::rounded_rect;
    s.x0 = x0;
    s.y0 = y0;
    s.x1 = x1;
    s.y1 = y1;
    s.radius = radius;
    s.fill = fill;
    s.outline = outline;
    s.outline_colour = outline_colour;
    return s;
}

// Builds the bounding box through rect, then changes the kind: centre 10 and radius 4 give x0 = 6
// and x1 = 14.
inline Shape ellipse(double cx, double cy, double rx, double ry, Rgba fill, double outline = 0,
                     Rgba outline_colour = {}) {
    Shape s = rect(cx - rx, cy - ry, cx + rx, cy + ry, 0, fill, outline, outline_colour);
    s.kind = Shape::Kind::ellipse;
    return s;
}

// The stroke's colour goes into fill; outline stays 0, as lines have no border.
inline Shape line(Point a, Point b, double width, Rgba colour) {
    Shape s;
    s.kind = Shape::Kind::line;
    s.x0 = a.x;
    s.y0 = a.y;
    s.x1 = b.x;
    s.y1 = b.y;
    s.width = width;
    s.fill = colour;
    return s;
}

}  // namespace trevlo::art
