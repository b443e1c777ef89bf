// Reading what a frame drew: the commands that match what a test asks about,
// and the commands a test expects, written out.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/draw_list.h"

namespace trevlo::test {

// Which draw commands a test asks about; a field left empty matches anything.
// Asking for a text or a text start matches texts only, for an image images only.
struct Look {
    std::optional<DrawCommand::Kind> kind{};
    std::optional<std::string> text{};
    std::optional<std::string> text_starting{};
    std::optional<std::string> image{};
    std::optional<int> role{};
    std::optional<double> x{};
    std::optional<double> y{};
};

inline bool matches(const DrawCommand& c, const Look& look) {
    using Kind = DrawCommand::Kind;
    if (look.kind && c.kind != *look.kind) return false;
    if ((look.text || look.text_starting) && c.kind != Kind::text) return false;
    if (look.image && c.kind != Kind::image) return false;
    if (look.text && c.text != *look.text) return false;
    if (look.text_starting && c.text.rfind(*look.text_starting, 0) != 0) return false;
    if (look.image && c.image != *look.image) return false;
    if (look.role && c.role != *look.role) return false;
    if (look.x && c.x != *look.x) return false;
    if (look.y && c.y != *look.y) return false;
    return true;
}

// The commands of `frame` that match `look`, in drawing order.
inline std::vector<DrawCommand> drawn(const std::vector<DrawCommand>& frame, const Look& look) {
    std::vector<DrawCommand> out;
    for (const auto& c : frame)
        if (matches(c, look)) out.push_back(c);
    return out;
}

// The texts of those commands.
inline std::vector<std::string> texts(const std::vector<DrawCommand>& frame, Look look) {
    look.kind = DrawCommand::Kind::text;
    std::vector<std::string> out;
    for (const auto& c : drawn(frame, look)) out.push_back(c.text);
    return out;
}

// A text as drawn at (x, y).
inline DrawCommand drawn_text_at(double x, double y, int role, std::string text, Align align = Align::center,
                                 Colour colour = Colour::black) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::text;
    c.x = x;
    c.y = y;
    c.role = role;
    c.align = align;
    c.colour = colour;
    c.text = std::move(text);
    return c;
}

// An image as drawn centred on (x, y).
inline DrawCommand drawn_image_at(std::string name, int subimage, double x, double y) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::image;
    c.x = x;
    c.y = y;
    c.image = std::move(name);
    c.subimage = subimage;
    return c;
}

// A text centred at x 320 as most screens draw theirs.
inline DrawCommand drawn_text(double y, int role, std::string text, Colour colour = Colour::black) {
    return drawn_text_at(320, y, role, std::move(text), Align::center, colour);
}

// An image centred at x 320, sub-image 0.
inline DrawCommand drawn_image(std::string name, double y) { return drawn_image_at(std::move(name), 0, 320, y); }

}  // namespace trevlo::test
