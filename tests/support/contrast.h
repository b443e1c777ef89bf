// Contrast between two colours as WCAG 2.2 works it out, from their relative
// luminance: 1 for the same colour, 21 for black on white.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frontend/art/art.h"

namespace trevlo::test {

inline double channel(std::uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double luminance(art::Rgba c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }

inline double contrast(art::Rgba a, art::Rgba b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace trevlo::test
