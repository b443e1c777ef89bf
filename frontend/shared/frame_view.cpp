/*
 * Turns a draw list into items, finds which of them differ from the frame before, and places them
 * in window pixels using text sizes measured by the caller's fonts. Data runs from frame_items
 * through shown_frame to resolve_frame; frame_change and repaint_box then compare two frames item
 * by item, so an item's index has to mean the same thing in the shown and the resolved frame.
 * Sizes start in canvas units and are multiplied by the viewport's scale on the way. The one piece
 * of shared state is the flag that holds animations still, read both when items are made and when
 * the next animation frame is sought.
 */
#include "frontend/shared/frame_view.h"

#include <algorithm>
#include <cmath>

#include "app/frame_loop.h"
#include "frontend/art/art.h"
#include "frontend/shared/scripts.h"

namespace trevlo {

namespace {

// Canvas units kept free at each side when a line is too wide to fit.
constexpr double side_margin = 4;

// Rounds to the nearest pixel, halves away from zero.
int px(double v) { return static_cast<int>(std::lround(v)); }

// An empty box is not ignored here: one at the origin would stretch the result to the origin, so
// covered and repaint_box test sizes before calling.
PixelBox united(const PixelBox& a, const PixelBox& b) {
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w);
    const int y1 = std::max(a.y + a.h, b.y + b.h);
    return PixelBox{x0, y0, x1 - x0, y1 - y0};
}

// Leaves the sub-image out of the comparison, so two items that differ only in it count as one
// image animating in place.
bool same_place(const FrameItem& a, const FrameItem& b) {
    return a.is_image() && b.is_image() && a.image == b.image && a.x == b.x && a.y == b.y;
}

PixelBox grown(const PixelBox& b, int by) { return PixelBox{b.x - by, b.y - by, b.w + 2 * by, b.h + 2 * by}; }

// The whole pixels holding a box given by its edges.
PixelBox whole_pixels(double x0, double y0, double x1, double y1) {
    // Edges round outwards: 1.2 to 3.1 gives x 1 and width 3, so partly covered pixels are
    // included.
    const int left = static_cast<int>(std::floor(x0));
    const int top = static_cast<int>(std::floor(y0));
    return PixelBox{left, top, static_cast<int>(std::ceil(x1)) - left, static_cast<int>(std::ceil(y1)) - top};
}

// The pixels a text touches whose line box's top-left corner is at (left,
// top), `scale` times its measured size, and `line` where it is drawn: the
// line box and the ink, and the antialiased edges beyond what is measured.
PixelBox covered(const TextMetrics& m, double left, double top, double scale, const PixelBox& line) {
    if (m.width <= 0 && m.ink_right <= 0) return PixelBox{};
    // The ink to the left, above and below is added outwards, while ink_right is taken from the
    // left edge like the width, so the larger of the two sets the right side.
    const PixelBox measured = whole_pixels(left - m.ink_left * scale, top - m.ink_above * scale,
                                           left + std::max(m.width, m.ink_right) * scale,
                                           top + (m.ascent + m.descent + m.ink_below) * scale);
    // The drawn box was rounded on its own and may stick out of the measured one by a pixel, so
    // both are joined before the margin is added.
    return grown(line.w > 0 && line.h > 0 ? united(measured, line) : measured, repaint_margin);
}

// Shared by the whole process; a change takes effect at the next frame_items call, not on items
// already made.
bool still = false;

}  // namespace

std::string image_key(std::string_view image, int subimage) {
    return std::string(image) + "#" + std::to_string(subimage);
}

std::vector<std::string> text_lines(const std::string& text) {
    // There is one more line than there are CR LF pairs: an empty text gives one empty line, and a
    // text ending in CR LF gives an empty last line.
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            lines.push_back(cur);
            cur.clear();
            // Steps over the LF of the pair just handled.
            ++i;
        } else if (text[i] != '\r' && text[i] != '\n') {
            cur += text[i];
        }
    }
    lines.push_back(cur);
    return lines;
}

void set_animations_still(bool on) { still = on; }

std::vector<FrameItem> frame_items(const DrawList& list) {
    std::vector<FrameItem> items;
    items.reserve(list.commands.size());
    for (const DrawCommand& c : list.commands) {
        if (c.kind == DrawCommand::Kind::image) {
            FrameItem item;
            item.kind = c.kind;
            item.x = c.x;
            item.y = c.y;
            item.image = c.image;
            // Held still, the sub-image is resolved at frame 0 whatever the list's frame, so
            // successive frames compare equal and nothing is repainted for animation.
            item.subimage = art::resolve_subimage(c.image, c.subimage, still ? 0 : list.frame);
            item.key = image_key(item.image, item.subimage);
            items.push_back(std::move(item));
            continue;
        }
        const art::FontRole role = art::font_role(c.role);
        const double advance = role.line_advance * text_line_spacing();
        // Written from right to left, a text that starts at the left starts at the right.
        const bool mirrored = c.align == Align::left && text_right_to_left();
        // Counts lines within this one text; an empty line still makes an item and takes up its
        // advance.
        std::size_t n = 0;
        for (std::string& line : text_lines(c.text)) {
            FrameItem item;
            // Mirroring swaps sides: a left edge 10 units from the canvas's left becomes a right
            // edge 10 units from its right.
            item.x = mirrored ? canvas_width - c.x : c.x;
            item.right_to_left = mirrored;
            item.y = c.y + static_cast<double>(n++) * advance;
            item.role = c.role;
            item.align = c.align;
            item.colour = c.colour;
            item.size = role.size;
            item.bold = role.bold;
            item.ink = c.colour == Colour::white ? art::palette().ink_white : art::palette().ink_black;
            item.text = std::move(line);
            items.push_back(std::move(item));
        }
    }
    return items;
}

ShownFrame shown_frame(const DrawList& list, const OverlayView& overlays, std::optional<Band> focus) {
    return ShownFrame{frame_items(list), overlays, focus, art::theme()};
}

FrameChange frame_change(const ShownFrame* before, const ShownFrame& now) {
    FrameChange change;
    // Returning here leaves the kind at its default, whole. Items are paired by index, so lists of
    // different lengths cannot be compared one by one.
    if (before == nullptr || before->overlays != now.overlays || before->focus != now.focus ||
        before->theme != now.theme || before->items.size() != now.items.size())
        return change;
    change.kind = FrameChange::Kind::items;
    change.animation_only = true;
    for (std::size_t i = 0; i < now.items.size(); ++i) {
        if (before->items[i] == now.items[i]) continue;
        change.changed.push_back(i);
        // A single item that moved, or a single changed text, clears the flag for the whole
        // change.
        if (!same_place(before->items[i], now.items[i])) change.animation_only = false;
    }
    if (change.changed.empty()) {
        change.kind = FrameChange::Kind::none;
        change.animation_only = false;
    }
    return change;
}

RingShape focus_ring_shape(const ShownFrame& frame, const Band& band) {
    RingShape ring{band.x0, band.y0, band.x1, band.y1, 8};
    // The button: the last image drawn with its centre in the band, and its plate.
    for (auto it = frame.items.rbegin(); it != frame.items.rend(); ++it) {
        if (!it->is_image() || it->x <= band.x0 || it->x >= band.x1 || it->y <= band.y0 || it->y >= band.y1) continue;
        const art::Picture* p = art::picture(it->image, it->subimage);
        if (p == nullptr) continue;
        const art::Shape* plate = nullptr;
        for (const art::Shape& s : p->shapes) {
            // Only fully opaque rounded boxes can be the plate; the one with the largest area
            // wins, and the first of equals is kept.
            if (s.kind != art::Shape::Kind::rounded_rect || s.fill.a != 255) continue;
            if (plate == nullptr || (s.x1 - s.x0) * (s.y1 - s.y0) > (plate->x1 - plate->x0) * (plate->y1 - plate->y0))
                plate = &s;
        }
        if (plate == nullptr) continue;
        // Shapes are measured from the picture's top-left corner while the item gives its centre,
        // so half the picture's size is taken off first.
        const double left = it->x - p->width / 2.0;
        const double top = it->y - p->height / 2.0;
        ring = {left + plate->x0, top + plate->y0, left + plate->x1, top + plate->y1, plate->radius};
        break;
    }
    // The outline moves out by gap plus ring width, 8 units, and is then held ring_margin inside
    // the canvas: a left edge at 5 would go to -3 and ends at 3. The radius grows by the same 8 to
    // keep the corners parallel.
    const double out = ring_gap + ring_width;
    ring.x0 = std::max(ring.x0 - out, ring_margin);
    ring.y0 = std::max(ring.y0 - out, ring_margin);
    ring.x1 = std::min(ring.x1 + out, canvas_width - ring_margin);
    ring.y1 = std::min(ring.y1 + out, canvas_height - ring_margin);
    ring.radius += out;
    return ring;
}

std::optional<PixelBox> image_box(const Viewport& v, const FrameItem& image) {
    const art::Picture* p = art::picture(image.image, image.subimage);
    if (p == nullptr) return std::nullopt;
    const int w = px(p->width * v.scale);
    const int h = px(p->height * v.scale);
    // Centre and size are rounded separately and the half is a whole number: width 5 about pixel
    // 10 starts at 8.
    return PixelBox{px(v.to_window_x(image.x)) - w / 2, px(v.to_window_y(image.y)) - h / 2, w, h};
}

PlacedText place_line(const Viewport& v, const FrameItem& line, const TextMetrics& m) {
    PlacedText t;
    t.text = line.text;
    t.size = line.size * v.scale;
    t.bold = line.bold;
    t.ink = line.ink;
    t.align = line.align;
    t.right_to_left = line.right_to_left && line.align == Align::left;
    const int w = px(m.width);
    const FittedLine fitted = fit_line(v, line, w, px(m.ascent + m.descent));
    t.line = fitted.box;
    // The test on w also guards the division by it below.
    t.shrunk = fitted.shrunk && w > 0;
    const double top = v.to_window_y(line.y);
    t.x = v.to_window_x(line.x);
    if (t.shrunk) {
        t.shrink = static_cast<double>(fitted.box.w) / w;
        // The fitted box may have been moved to stay on the canvas, so a shrunk line is anchored
        // at the box's left edge and its own alignment and direction no longer apply.
        t.x = fitted.box.x;
        t.align = Align::left;
        t.right_to_left = false;
    }
    // The ascent shrinks with the glyphs: top 100, ascent 20 and shrink 0.5 put the baseline at
    // 110.
    t.baseline = top + m.ascent * t.shrink;
    // A shrunk line's anchor was set in pixels, so it is converted back to canvas units.
    t.canvas_x = t.shrunk ? (t.x - v.left) / v.scale : line.x;
    t.canvas_y = line.y;
    // Finds the unrounded left edge from whichever anchor is in force: right edge less width, left
    // edge as it is, or centre less half the width.
    const double left = t.shrunk                 ? t.x
                        : t.right_to_left        ? t.x - m.width
                        : t.align == Align::left ? t.x
                                                 : t.x - m.width / 2;
    t.covers = covered(m, left, top, t.shrink, t.line);
    return t;
}

PlacedText place_label(const art::Label& label, double scale, const TextMetrics& m, double left_edge, double top_edge) {
    PlacedText t;
    t.text = label.text;
    t.size = label.size * scale;
    t.bold = label.bold;
    t.ink = label.colour;
    t.align = Align::center;
    t.x = left_edge + label.x * scale;
    const double y = top_edge + label.y * scale;
    t.canvas_x = label.x;
    t.canvas_y = label.y;
    // Centres the line box on the point: with y 50, ascent 12 and descent 4 the box starts at 42
    // and the baseline is at 54.
    t.baseline = y + (m.ascent - m.descent) / 2;
    const double left = t.x - m.width / 2;
    const double top = y - (m.ascent + m.descent) / 2;
    t.line = PixelBox{px(left), px(top), px(m.width), px(m.ascent + m.descent)};
    t.covers = covered(m, left, top, 1, t.line);
    return t;
}

art::Label fitted_label(const art::Label& label, int picture_width, double scale, TextMeasure& measure) {
    // The text is centred on its point, so the nearer side limits it: a picture 100 wide with the
    // point at 40 and scale 2 leaves (80 - 8) * 2 = 144 pixels.
    const double room = (2 * std::min(label.x, picture_width - label.x) - 2 * label_margin) * scale;
    const auto m = measure.measure(label.text, label.size * scale, label.bold);
    // A label that cannot be measured, already fits or has no room at all is returned unchanged.
    if (!m || m->width <= room || room <= 0 || m->width <= 0) return label;
    // The size smaller by the overshoot, then a pixel smaller at a time, as glyphs round.
    int pixels = static_cast<int>(std::floor(label.size * scale * room / m->width));
    for (; pixels > 1; --pixels) {
        const auto smaller = measure.measure(label.text, pixels, label.bold);
        // A failed measurement also ends the search, keeping the size reached so far.
        if (!smaller || smaller->width <= room) break;
    }
    art::Label fitted = label;
    // Back to picture units, because callers multiply the size by the scale again; it never goes
    // below one pixel.
    fitted.size = std::max(pixels, 1) / scale;
    return fitted;
}

ResolvedFrame resolve_frame(const Viewport& v, const ShownFrame& frame, TextMeasure& measure) {
    ResolvedFrame out{v, {}};
    out.items.reserve(frame.items.size());
    // Adds exactly one result per item, in order, which the indices in a FrameChange rely on.
    for (const FrameItem& item : frame.items) {
        PaintItem p;
        if (item.is_image()) {
            p.image = true;
            p.key = item.key;
            const auto box = image_box(v, item);
            // An empty box says that nothing is drawn; leaving covers unset would force a whole
            // repaint.
            p.covers = PixelBox{};
            if (box) {
                p.box = *box;
                p.covers = *box;
                const art::Picture& picture = *art::picture(item.image, item.subimage);
                for (const art::Label& label : picture.labels) {
                    const art::Label l = fitted_label(label, picture.width, v.scale, measure);
                    // Measured again because fitting may have changed the size.
                    const auto m = measure.measure(l.text, l.size * v.scale, l.bold);
                    if (!m) continue;
                    PlacedText t = place_label(l, v.scale, *m, box->x, box->y);
                    // place_label gave these in picture units; here they are replaced by the
                    // label's position on the canvas.
                    t.canvas_x = (t.x - v.left) / v.scale;
                    t.canvas_y = (box->y - v.top + l.y * v.scale) / v.scale;
                    // A label may reach beyond its picture, so the item covers both.
                    if (t.covers.w > 0 && t.covers.h > 0) p.covers = united(*p.covers, t.covers);
                    p.labels.push_back(std::move(t));
                }
            }
        } else if (item.text.empty()) {
            p.text.text = item.text;
            p.covers = PixelBox{};
        } else if (const auto m = measure.measure(item.text, item.size * v.scale, item.bold)) {
            p.text = place_line(v, item, *m);
            p.covers = p.text.covers;
        } else {
            // With no measurement covers stays unset, and repaint_box answers a change to this
            // item with a whole repaint.
            p.text.text = item.text;
        }
        out.items.push_back(std::move(p));
    }
    return out;
}

std::optional<PixelBox> repaint_box(const ResolvedFrame& before, const ResolvedFrame& now, const FrameChange& change) {
    const Viewport& v = now.viewport;
    if (change.kind != FrameChange::Kind::items || before.viewport != v || before.items.size() != now.items.size())
        return std::nullopt;
    std::optional<PixelBox> area;
    for (const std::size_t i : change.changed) {
        // The old pixels have to be cleared and the new ones drawn, so both states count.
        for (const PaintItem* item : {&before.items[i], &now.items[i]}) {
            if (!item->covers) return std::nullopt;
            // What draws nothing covers nothing.
            if (item->covers->w <= 0 || item->covers->h <= 0) continue;
            area = area ? united(*area, *item->covers) : *item->covers;
        }
    }
    // Nothing that shows changed.
    if (!area) return PixelBox{};
    // Clips to the window, as items may lie partly outside it; a change wholly outside leaves an
    // empty box.
    const int x0 = std::max(area->x, 0);
    const int y0 = std::max(area->y, 0);
    const int x1 = std::min(area->x + area->w, v.window_width);
    const int y1 = std::min(area->y + area->h, v.window_height);
    if (x1 <= x0 || y1 <= y0) return PixelBox{};
    const double canvas_area = static_cast<double>(v.canvas_pixel_width()) * v.canvas_pixel_height();
    // The share is strict: on a canvas of 400 by 600 pixels a box of 400 by 300 is still painted
    // alone, and one of 400 by 301 gives none.
    if (static_cast<double>(x1 - x0) * (y1 - y0) > most_repainted_share * canvas_area) return std::nullopt;
    return PixelBox{x0, y0, x1 - x0, y1 - y0};
}

FittedLine fit_line(const Viewport& v, const FrameItem& line, int width, int height) {
    const double room = (canvas_width - 2 * side_margin) * v.scale;
    int w = width;
    int h = height;
    if (w > room) {
        // The height is worked out first because it needs the unshrunk width: 600 by 40 in a room
        // of 300 becomes 300 by 20.
        h = px(h * room / w);
        w = px(room);
    }
    const double x = v.to_window_x(line.x);
    // The anchor is the centre, the right edge or the left edge, in the order tested.
    int left = line.align != Align::left ? px(x - w / 2.0) : line.right_to_left ? px(x) - w : px(x);
    // Compares after rounding: a width of 301 in a room of 300.6 rounds back to 301 and counts as
    // not shrunk.
    const bool shrunk = w != width;
    // Only a shrunk line is moved back onto the canvas; others stay where their anchor puts them.
    if (shrunk)
        left = std::max(v.left + px(side_margin * v.scale), std::min(left, v.left + v.canvas_pixel_width() - w));
    return FittedLine{PixelBox{left, px(v.to_window_y(line.y)), w, h}, shrunk};
}

std::vector<std::size_t> TextMeasure::break_points(const std::string& text) { return breaks_after_spaces(text); }

std::vector<std::size_t> breaks_after_spaces(const std::string& text) {
    std::vector<std::size_t> out;
    // The break falls on the first byte after the spaces: "a  b" gives 3, and trailing spaces give
    // none.
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i - 1] == ' ' && text[i] != ' ') out.push_back(i);
    return out;
}

std::vector<std::string> break_text(const std::string& text, double width, double pixels, bool bold,
                                    TextMeasure& measure) {
    // Drops spaces at the end only; those that open a paragraph are kept.
    const auto trimmed = [](std::string_view piece) {
        const std::size_t end = piece.find_last_not_of(' ');
        return std::string(end == std::string_view::npos ? std::string_view{} : piece.substr(0, end + 1));
    };
    const auto fits = [&](const std::string& line) {
        const auto m = measure.measure(line, pixels, bold);
        // A line that cannot be measured counts as fitting, so it is not broken.
        return !m || m->width <= width;
    };
    std::vector<std::string> out;
    for (const std::string& p : text_lines(text)) {
        std::vector<std::size_t> cuts = measure.break_points(p);
        // Treats the paragraph's end as a last cut, so the final piece is tested for width too.
        cuts.push_back(p.size());
        std::size_t start = 0;
        std::size_t last = 0;
        // Here start is where the current line begins and last is the furthest cut accepted for
        // it. With "aa bb cc", cuts 3, 6 and 8 and room for five letters, cut 8 overflows, "aa bb"
        // is put out, start becomes 6 and "cc" is left for the end.
        for (const std::size_t cut : cuts) {
            if (cut <= start || cut > p.size()) continue;
            // Requiring last > start lets a piece that is too wide by itself stand on its own line
            // instead of producing an empty one.
            if (last > start && !fits(trimmed(std::string_view(p).substr(start, cut - start)))) {
                out.push_back(trimmed(std::string_view(p).substr(start, last - start)));
                start = last;
            }
            last = cut;
        }
        // Runs for an empty paragraph as well, so blank lines survive.
        out.push_back(trimmed(std::string_view(p).substr(start)));
    }
    return out;
}

std::optional<std::uint64_t> frames_to_next_animation(const DrawList& list) {
    if (still) return std::nullopt;
    // Distance is the outer loop, so the nearest change among all images is found first; a
    // negative sub-image marks an animated one, and the search gives up after 30 frames.
    for (std::uint64_t ahead = 1; ahead <= 30; ++ahead)
        for (const DrawCommand& c : list.commands)
            if (c.kind == DrawCommand::Kind::image && c.subimage < 0 &&
                art::resolve_subimage(c.image, c.subimage, list.frame + ahead) !=
                    art::resolve_subimage(c.image, c.subimage, list.frame))
                return ahead;
    return std::nullopt;
}

// A missing value means that source brings no change, so the other decides; with 12 and 5 the
// answer is 5.
std::optional<std::uint64_t> frames_to_next_change(const DrawList& list, std::optional<std::uint64_t> next_timer) {
    const auto animation = frames_to_next_animation(list);
    if (!animation) return next_timer;
    if (!next_timer) return animation;
    return std::min(*animation, *next_timer);
}

}  // namespace trevlo
