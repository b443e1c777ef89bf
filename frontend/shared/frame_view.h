// What the front ends share between the app's draw list and their pixels:
// the frame resolved into items (each image's animation frame and picture
// key, each line of a text with its font size and ink), the overlays over
// it, what changed since the frame shown before, where each item and each
// label of a picture lands at a scale (measured by the front end's own
// fonts), the one rectangle to paint again, when the next animation frame
// falls due, and when a rest under way runs out. The desktop window and the
// browser page only turn these items into pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
    // Text: its font's size in canvas units, its weight and its ink.
    double size = 0;
    bool bold = false;
    art::Rgba ink{};
    // Image: the name of its picture at this sub-image, for the renderers' caches.
    std::string key;
    // Text written from right to left that starts at the left in the
    // design: `x` is then its right edge, mirrored across the canvas.
    bool right_to_left = false;

    bool is_image() const { return kind == DrawCommand::Kind::image; }
    bool operator==(const FrameItem&) const = default;
};

// The key of an image's picture at a sub-image.
std::string image_key(std::string_view image, int subimage);

// The lines of a text: broken at CR LF; a lone CR or LF shows as nothing.
std::vector<std::string> text_lines(const std::string& text);

// The draw list as items, in drawing order: one item per line of each text.
std::vector<FrameItem> frame_items(const DrawList& list);

// Whether the animations stand still, for a person who asked for less
// motion: each animated image is drawn at its first animation frame, and
// none falls due. Off unless a front end sets it (the browser page, from
// prefers-reduced-motion); the app's draw list is the same either way.
void set_animations_still(bool still);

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
// The desktop's F1 sheet: its text (CR LF between lines), then the
// languages it offers under a heading, the one in use and the keyboard's
// focus (a language, choices.size() for OK, -1 for none).
struct SheetView {
    std::string text;
    std::string heading;
    std::vector<std::string> choices;
    // The language each choice is named in, when it is one ("de", "ar" …;
    // "" for a choice in the language in use).
    std::vector<std::string> choice_languages;
    int current = -1;
    int focus = -1;
    bool operator==(const SheetView&) const = default;
};
struct OverlayView {
    std::optional<DialogView> dialog;
    std::optional<std::string> message;
    // The progress picture, over the screen and under the dialogs (the desktop's P).
    std::shared_ptr<const art::Picture> progress;
    bool banner = false;
    bool interstitial = false;
    // The F1 sheet, over everything else.
    std::optional<SheetView> sheet;
    bool operator==(const OverlayView&) const = default;
};

// Everything a frame shows.
struct ShownFrame {
    std::vector<FrameItem> items;
    OverlayView overlays;
    // The band the keyboard's focus ring stands on, when it is shown.
    std::optional<Band> focus;
    // The look it is drawn in: another look is another frame, painted whole.
    art::Theme theme = art::Theme::light;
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
        // Everything: nothing was shown, or the overlays, the focus ring, the
        // look or the number of items changed.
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

inline constexpr int repaint_margin = 2;
inline constexpr double most_repainted_share = 0.5;

// A line of text as a front end's fonts set it at a size in pixels: its
// advance, its line box above and below the baseline, and how far its ink
// reaches beyond that box (0 where it stays inside).
struct TextMetrics {
    double width = 0;
    double ascent = 0;
    double descent = 0;
    double ink_left = 0;
    double ink_right = 0;
    double ink_above = 0;
    double ink_below = 0;
    bool operator==(const TextMetrics&) const = default;
};

// What a front end supplies: its fonts' measure of a line (its fonts differ
// from the other's), none when it cannot tell; and where a text may break
// into lines by the Unicode line-breaking rules of the language in use (each
// front end has its own implementation of them): the byte offsets, in order,
// at which a new line may start. A line is measured as it is drawn, put in
// visual order by the front end's bidirectional algorithm.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual std::optional<TextMetrics> measure(const std::string& line, double pixels, bool bold) = 0;
    // By default after each run of spaces.
    virtual std::vector<std::size_t> break_points(const std::string& text);
};

// The breaks after each run of spaces: the rule for texts with spaces between words.
std::vector<std::size_t> breaks_after_spaces(const std::string& text);

// A text broken into lines no wider than `width` pixels where it can be
// (a line holds at least one unbreakable piece): each CR LF a line break of
// its own (text_lines), then each paragraph filled greedily at the measure's
// break points; the spaces at a break are dropped.
std::vector<std::string> break_text(const std::string& text, double width, double pixels, bool bold,
                                    TextMeasure& measure);

// Where a text lands, in the viewport's pixels (a label's: in its picture's).
struct PlacedText {
    std::string text;
    double size = 0;
    bool bold = false;
    art::Rgba ink{};
    // The anchor: the left edge or the centre (align), and the baseline.
    Align align = Align::left;
    double x = 0;
    double baseline = 0;
    // A line too wide for the canvas is drawn this much smaller, from its anchor.
    double shrink = 1;
    // Its line box in whole pixels, fitted: where it is drawn.
    PixelBox line;
    bool shrunk = false;
    // The pixels it may touch: its line box and its ink, and a margin
    // (repaint_margin) for the antialiased edges beyond what is measured.
    PixelBox covers;
    // Where it stands on the canvas, in canvas units: its anchor's x, and
    // the top of its line box (a label: its point; in its picture, placed alone).
    double canvas_x = 0;
    double canvas_y = 0;
    // Anchored at its right edge (x), for a text written from right to left.
    bool right_to_left = false;
    bool operator==(const PlacedText&) const = default;
};

// A line of the frame at the viewport, its size `m`: a line wider than the
// canvas is shrunk to fit (fit_line).
PlacedText place_line(const Viewport& viewport, const FrameItem& line, const TextMetrics& m);

// A picture's label at `scale`, its size `m`: its line box centred on the
// label's point, in pixels from the picture's top-left corner, or from the
// edges given (where the picture's corner lands). Both front ends place
// labels so.
PlacedText place_label(const art::Label& label, double scale, const TextMetrics& m, double left_edge = 0,
                       double top_edge = 0);

// A picture's label as drawn at `scale`: where its words are wider than the
// picture leaves it (its width about the label's point, less label_margin
// each side), at the largest whole-pixel size at which they fit; else the
// label itself. Both front ends draw labels so, in any language.
art::Label fitted_label(const art::Label& label, int picture_width, double scale, TextMeasure& measure);
inline constexpr double label_margin = 4;

// One item of the frame resolved at a viewport: an image with the pixels
// its picture covers and its labels placed in the viewport, or a line placed.
struct PaintItem {
    bool image = false;
    // Image: its picture's key and where the picture lands; none covered
    // for an image the art does not have.
    std::string key;
    PixelBox box;
    std::vector<PlacedText> labels;
    // Text: the line.
    PlacedText text;
    // The pixels it may touch, labels included; none for a line of unknown
    // size (it may touch anything).
    std::optional<PixelBox> covers;
    bool operator==(const PaintItem&) const = default;
};

// The frame as the renderers draw it, at a viewport.
struct ResolvedFrame {
    Viewport viewport;
    std::vector<PaintItem> items;
};

ResolvedFrame resolve_frame(const Viewport& viewport, const ShownFrame& frame, TextMeasure& measure);

// The one rule of both front ends for what to paint again when only some
// items changed: the pixels the changed items cover before and after (an
// image its picture exactly, a text with a margin), inside the window; an
// empty box when nothing that shows changed; none when the whole frame must
// be painted (another viewport, more than half the canvas, where one whole
// paint is cheaper, or an item of unknown size).
std::optional<PixelBox> repaint_box(const ResolvedFrame& before, const ResolvedFrame& now, const FrameChange& change);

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
