// Two pictures compared pixel by pixel, within the tolerance that lets a
// reference shot drawn on one machine pass on another (another libpng
// writes other bytes for the same pixels; another FreeType smooths a glyph's
// edge a few levels differently) while a real change still fails: a moved
// control, a changed colour, a changed word.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace trevlo::test {

// The one tolerance of every comparison with a reference picture: a pixel
// differs when one of its channels (red, green, blue, alpha) is more than
// `levels` apart, and the pictures match while at most `pixels` differ.
struct PictureTolerance {
    int levels = 8;
    int pixels = 32;
};
inline constexpr PictureTolerance reference_tolerance{};

// 8-bit red, green, blue and alpha, row after row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::uint8_t* at(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

// The picture in a PNG file, or nothing with the reason in `error`.
std::optional<Picture> load_picture(const std::string& path, std::string& error);
// Writes `picture` as a PNG file; false with the reason in `error`.
bool save_picture(const Picture& picture, const std::string& path, std::string& error);

struct PictureDifference {
    bool same_size = false;
    int differing = 0;  // pixels with a channel more than the tolerance's levels apart
    int largest = 0;    // the largest difference of one channel, in levels
    int first_x = -1;   // the first differing pixel in reading order
    int first_y = -1;
    bool matches = false;  // the same size, and at most the tolerance's pixels differ
};

PictureDifference compare_pictures(const Picture& a, const Picture& b,
                                   const PictureTolerance& tolerance = reference_tolerance);

// One line for a person: what differs and how much, against the tolerance.
std::string describe(const PictureDifference& d, const Picture& a, const Picture& b,
                     const PictureTolerance& tolerance = reference_tolerance);

}  // namespace trevlo::test
