// What the front ends share between the app's draw list and their pixels:
// the frame resolved into items (each image's animation frame, each line of
// a text), the overlays over it, what changed since the frame shown before,
// where an item lands at a scale, when the next animation frame falls due,
// and when a rest under way runs out. The desktop
// window and the browser page only turn these items into pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controls.h"
#include "app/draw_list.h"
#include "frontend/art/art.h"
#include "frontend/shared/viewport.h"
#include "platform/services.h"

namespace trevlo {

// One thing to paint: a line of text (no line breaks) or an image with its
// sub-image resolved.
struct FrameItem {
    DrawCommand::Kind kind = DrawCommand::Kind::text;
    // Text: the line's anchor (its left edge or its centre) and the top of its
    // line box. Image: its centre. Canvas units.
    double x = 0;
    double y = 0;
    int role = 0;
    Align align = Align::center;
    Colour colour = Colour::black;
    std::string text;
    std::string image;
    // The sub-image shown; -1 for an image the art does not have.
    int subimage = 0;

    bool is_image() const { return kind == DrawCommand::Kind::image; }
    bool operator==(const FrameItem&) const = default;
};

// The lines of a text: broken at CR LF; a lone CR or LF shows as nothing.
std::vector<std::string> text_lines(const std::string& text);

// The draw list as items, in drawing order: one item per line of each text.
std::vector<FrameItem> frame_items(const DrawList& list);

// The integer input and the message box as the desktop draws them over the
// canvas, the adverts' places, for painting and for telling a change.
struct DialogView {
    std::string prompt;
    std::string field;
    bool can_confirm = true;
    // The keypad key (0 to 11), Cancel (12) or OK (13) the keyboard's focus is on; -1 for none.
    int focus = -1;
    bool operator==(const DialogView&) const = default;
};
struct OverlayView {
    std::optional<DialogView> dialog;
    std::optional<std::string> message;
    // The progress picture, over the screen and under the dialogs (the desktop's P).
    std::shared_ptr<const art::Picture> progress;
    bool banner = false;
    bool interstitial = false;
    bool operator==(const OverlayView&) const = default;
};

// Everything a frame shows.
struct ShownFrame {
    std::vector<FrameItem> items;
    OverlayView overlays;
    // The band the keyboard's focus ring stands on, when it is shown.
    std::optional<Band> focus;
    bool operator==(const ShownFrame&) const = default;
};

ShownFrame shown_frame(const DrawList& list, const OverlayView& overlays = {},
                       std::optional<Band> focus = std::nullopt);

// Where the focus ring is drawn, in canvas units: around the plate of the
// button drawn in the focused band (its largest rounded box, with its
// corners), a gap away from it; around the band itself where it shows no
// button. Always inside the canvas.
struct RingShape {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    double radius = 0;
    bool operator==(const RingShape&) const = default;
};
inline constexpr double ring_gap = 4;
inline constexpr double ring_width = 4;
// The least distance from the ring to the canvas's edge.
inline constexpr double ring_margin = 3;
RingShape focus_ring_shape(const ShownFrame& frame, const Band& band);

// What changed from the frame shown before to this one.
struct FrameChange {
    enum class Kind {
        // Nothing to paint.
        none,
        // Everything: nothing was shown, or the overlays, the focus ring or the
        // number of items changed.
        whole,
        // Only the items at `changed`, each still at its place in the list.
        items,
    };
    Kind kind = Kind::whole;
    std::vector<std::size_t> changed;
    // Items only, and each of them the same image at the same place with
    // another animation frame.
    bool animation_only = false;
};

FrameChange frame_change(const ShownFrame* before, const ShownFrame& now);

// A rectangle in whole pixels.
struct PixelBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const PixelBox&) const = default;
};

// The pixels an image item covers in the viewport; none for an image the
// art does not have.
std::optional<PixelBox> image_box(const Viewport& viewport, const FrameItem& image);

// The pixels a line of text covers as the front end draws it (an empty box
// for a line that draws nothing); none when it cannot tell.
using LineBox = std::function<std::optional<PixelBox>(const FrameItem& line)>;

// The pixels to paint again when only some items changed: the changed items
// before and after, inside the window; none when the whole frame must be.
// Without `line_box` only a change of animation frames is painted in part.
std::optional<PixelBox> repaint_box(const Viewport& viewport, const ShownFrame& before, const ShownFrame& now,
                                    const FrameChange& change, const LineBox& line_box = {});

// Where a line of text lands whose drawn size is `width` x `height` pixels
// at the viewport's scale: a line wider than the canvas (less a small margin
// each side) is shrunk to fit, its aspect kept, and kept inside the canvas.
struct FittedLine {
    PixelBox box;
    bool shrunk = false;
};
FittedLine fit_line(const Viewport& viewport, const FrameItem& line, int width, int height);

// How many frames after the list's own an animated image of it shows another
// animation frame; none when none does within a second.
std::optional<std::uint64_t> frames_to_next_animation(const DrawList& list);

// How many frames from the list's own the screen may next look different
// without a touch: at the next animation frame or when the first timer runs
// out (`next_timer`, as the runtime tells it), whichever comes first.
std::optional<std::uint64_t> frames_to_next_change(const DrawList& list, std::optional<std::uint64_t> next_timer);

}  // namespace trevlo
