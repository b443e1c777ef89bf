// What a frame drew: the commands that front ends render and tests read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trevlo {

enum class Align { left, center };
enum class Colour { black, white };

struct DrawCommand {
    enum class Kind { text, image };
    Kind kind = Kind::text;
    double x = 0;
    double y = 0;
    // Text: font role 0..3, alignment, colour and the text (CR LF breaks lines).
    int role = 0;
    Align align = Align::center;
    Colour colour = Colour::black;
    std::string text;
    // Image: name and sub-image; -1 asks for the current animation frame.
    std::string image;
    int subimage = 0;

    bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    // The frame that drew it, for animated images.
    std::uint64_t frame = 0;
};

// The logical canvas: portrait, centred on x = 320.
inline constexpr double canvas_width = 640;
inline constexpr double canvas_height = 960;

}  // namespace trevlo
