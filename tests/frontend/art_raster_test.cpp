// The rasteriser skips the distance where a row is wholly inside or outside a
// box or a circle. These tests hold it to the plain reckoning, every pixel's
// distance and coverage worked out, byte for byte: over boxes and circles of
// every kind of corner, outline and colour, at odd scales, in strips.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/art/art.h"
#include "frontend/art/shapes.h"

namespace {

using namespace trevlo;

// Every pixel of a picture of boxes and circles, as the plain per-pixel reckoning gives it.
std::vector<std::uint8_t> reference(const art::Picture& picture, double scale) {
    // The size must round as the rasteriser's does, or the buffers could not be compared. At
    // 1.21875 the width is exactly 58.5 and becomes 59.
    const int width = static_cast<int>(std::lround(picture.width * scale));
    const int height = static_cast<int>(std::lround(picture.height * scale));
    // Holds colour already multiplied by alpha, in doubles, so nothing is rounded to bytes between
    // one shape and the next.
    std::vector<std::array<double, 4>> acc(static_cast<std::size_t>(width) * height, {0, 0, 0, 0});
    // d is the distance to the edge in pixels, negative inside. A pixel centre on the edge is half
    // covered; 0.2 outside gives 0.3, and half a pixel either way gives 0 or 1.
    const auto coverage = [](double d) { return std::clamp(0.5 - d, 0.0, 1.0); };
    for (const art::Shape& s : picture.shapes) {
        const double cx = (s.x0 + s.x1) / 2 * scale;
        const double cy = (s.y0 + s.y1) / 2 * scale;
        const double hx = std::abs(s.x1 - s.x0) / 2 * scale;
        const double hy = std::abs(s.y1 - s.y0) / 2 * scale;
        const double outline = s.outline * scale;
        const auto distance = [&](double px, double py) {
            // Measures with the horizontal radius alone, so it holds for circles and not for other
            // ellipses; the cases below keep both radii equal.
            if (s.kind == art::Shape::Kind::ellipse)
                return std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - hx;
            // A radius too large for the box shrinks to half its shorter side: 100 on a box 40 by
            // 16 becomes 8 at scale 1.
            const double r = std::clamp(s.radius * scale, 0.0, std::min(hx, hy));
            // qx and qy are measured from the centre of the corner's arc. With half sizes 20 and
            // 10 and r = 4, a point 22 to the right of the centre has qx = 6 and qy = -6, so the
            // distance is 6 + 0 - 4 = 2.
            const double qx = std::abs(px - cx) - hx + r;
            const double qy = std::abs(py - cy) - hy + r;
            return std::sqrt(std::max(qx, 0.0) * std::max(qx, 0.0) + std::max(qy, 0.0) * std::max(qy, 0.0)) +
                   std::min(std::max(qx, qy), 0.0) - r;
        };
        const auto paint = [](std::array<double, 4>& px, art::Rgba colour, double cov) {
            const double a = colour.a / 255.0 * cov;
            if (a <= 0) return;
            // Lays the new colour over what is there: red at alpha 0.5 over opaque blue leaves 0.5
            // red, 0.5 blue and alpha 1.
            px[0] = colour.r / 255.0 * a + px[0] * (1 - a);
            px[1] = colour.g / 255.0 * a + px[1] * (1 - a);
            px[2] = colour.b / 255.0 * a + px[2] * (1 - a);
            px[3] = a + px[3] * (1 - a);
        };
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Distances are taken from the pixel's centre, not its corner.
                const double d = distance(x + 0.5, y + 0.5);
                auto& px = acc[static_cast<std::size_t>(y) * width + x];
                if (outline <= 0) {
                    paint(px, s.fill, coverage(d));
                } else if (s.fill.a == 0) {
                    // The outline lies inside the edge, so d + outline is the distance to its
                    // inner side. With an outline of 3, d = -1 gives 1 - 0 and is painted; d = -5
                    // gives 1 - 1 and stays clear.
                    paint(px, s.outline_colour, std::max(0.0, coverage(d) - coverage(d + outline)));
                } else {
                    // The outline's colour first covers the whole shape and the fill goes over it,
                    // so a see-through fill shows that colour and not the background. Swapping the
                    // two lines would bury the fill.
                    paint(px, s.outline_colour, coverage(d));
                    paint(px, s.fill, coverage(d + outline));
                }
            }
        }
    }
    std::vector<std::uint8_t> out(acc.size() * 4);
    for (std::size_t i = 0; i < acc.size(); ++i) {
        // Divides the alpha back out to get straight colour; a pixel nothing touched would divide
        // by 0 and is given black instead.
        const double a = acc[i][3];
        for (int k = 0; k < 3; ++k)
            out[i * 4 + k] = static_cast<std::uint8_t>(
                std::lround(std::clamp(a > 0 ? acc[i][k] / a : 0.0, 0.0, 1.0) * 255));
        out[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0, 1.0) * 255));
    }
    return out;
}

constexpr art::Rgba opaque{200, 40, 90, 255};
constexpr art::Rgba see_through{30, 160, 220, 120};
// Alpha 0 is what selects the outline-only branch of the reckoning.
constexpr art::Rgba clear{0, 0, 0, 0};
constexpr art::Rgba dark{10, 20, 30, 255};

struct Case {
    std::string name;
    std::vector<art::Shape> shapes;
};

// Each row aims at a place where a shortcut could go wrong: soft corners, clamped radii, thin
// shapes, overlaps and shapes cut off by the 48 by 36 picture.
std::vector<Case> cases() {
    return {
        {"square box", {art::rect(3.3, 4.1, 41.7, 30.2, 0, opaque)}},
        {"corners smaller than the edge's softness", {art::rect(2, 2, 40, 30, 0.3, opaque)}},
        {"round corners", {art::rect(2.5, 1.5, 44, 31, 9, opaque)}},
        {"corners as round as the box allows", {art::rect(5, 5, 45, 21, 100, opaque)}},
        {"box with an outline", {art::rect(1, 1, 46, 33, 7, opaque, 3.5, dark)}},
        {"outline thicker than the corners", {art::rect(1, 1, 46, 33, 2, opaque, 6, dark)}},
        {"outline alone", {art::rect(4, 3, 43, 30, 8, clear, 2.5, dark)}},
        {"see-through box over an opaque one",
         {art::rect(0, 0, 48, 36, 4, dark), art::rect(6, 5, 40, 30, 10, see_through)}},
        {"see-through outline and fill", {art::rect(2, 2, 44, 32, 6, see_through, 3, {90, 200, 10, 77})}},
        {"box thinner than a pixel", {art::rect(10, 10, 40, 10.6, 0.2, opaque)}},
        {"box reaching past the picture", {art::rect(-10, -6, 30, 50, 12, opaque, 2, dark)}},
        {"circle", {art::ellipse(24, 18, 15.3, 15.3, opaque)}},
        {"circle with an outline", {art::ellipse(23.7, 17.2, 16, 16, opaque, 4, dark)}},
        {"ring", {art::ellipse(24, 18, 14, 14, clear, 3, see_through)}},
        {"circle smaller than its outline", {art::ellipse(20, 20, 1.2, 1.2, opaque, 2, dark)}},
        {"see-through circle over a box",
         {art::rect(0, 0, 48, 36, 0, opaque), art::ellipse(30, 20, 12.5, 12.5, see_through, 1, dark)}},
    };
}

TEST(ArtRasteriser, BoxesAndCirclesMatchThePlainReckoningAtEveryScale) {
    for (const Case& c : cases()) {
        art::Picture p;
        p.width = 48;
        p.height = 36;
        p.shapes = c.shapes;
        for (const double scale : {0.37, 1.0, 1.21875, 2.0, 3.3}) {
            const art::Raster r = art::rasterise(p, scale);
            const std::vector<std::uint8_t> want = reference(p, scale);
            // mismatch reads as many bytes from want as r has, so the sizes must agree first.
            ASSERT_EQ(r.rgba.size(), want.size()) << c.name << " at " << scale;
            const auto diff = std::mismatch(r.rgba.begin(), r.rgba.end(), want.begin());
            // The message reads through both iterators, which is sound because it is evaluated
            // only when a differing byte was found.
            EXPECT_TRUE(diff.first == r.rgba.end())
                << c.name << " at " << scale << ": first byte apart " << (diff.first - r.rgba.begin()) << " ("
                << int(*diff.first) << " against " << int(*diff.second) << ")";
        }
    }
}

TEST(ArtRasteriser, StripsAreTheRowsOfTheWholePicture) {
    art::Picture p;
    p.width = 48;
    p.height = 36;
    p.shapes = {art::rect(1, 1, 46, 33, 7, opaque, 3.5, dark), art::ellipse(30, 20, 12.5, 12.5, see_through, 1, dark)};
    // Gives 94 rows, since 93.6 rounds up. Of the 11 rows asked for from row 90, just 4 remain.
    const double scale = 2.6;
    const art::Raster whole = art::rasterise(p, scale);
    for (const int first : {0, 5, 37, 63, 64, 90}) {
        const art::Raster strip = art::rasterise_rows(p, scale, first, 11);
        const int rows = std::clamp(whole.height - first, 0, 11);
        ASSERT_EQ(strip.height, rows) << first;
        // Skips the rows above the strip, at four bytes a pixel.
        const auto from = whole.rgba.begin() + static_cast<std::ptrdiff_t>(first) * whole.width * 4;
        EXPECT_TRUE(std::equal(strip.rgba.begin(), strip.rgba.end(), from)) << "rows from " << first;
    }
}

}  // namespace
