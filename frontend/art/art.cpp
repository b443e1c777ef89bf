#include "frontend/art/art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

#include "frontend/art/shapes.h"
#include "platform/words.h"

namespace trevlo::art {

namespace {

constexpr Rgba white{255, 255, 255, 255};

// The look the pictures are being drawn in.
const Palette* ink = &palette(Theme::light);

enum class Style { primary, secondary, quiet, warning };

// Equal fill and outline colours tell plate to draw no outline at all.
struct Tone {
    Rgba fill;
    Rgba outline;
    Rgba label;
};

Tone tone(Style style, Rgba accent) {
    const Palette& c = *ink;
    switch (style) {
        case Style::primary: return {accent, accent, c.on_accent};
        case Style::secondary: return {c.plate, accent, c.teal_dark};
        case Style::quiet: return {c.plate, c.grey_line, c.grey_text};
        case Style::warning: return {c.plate, c.alarm, c.alarm};
    }
    return {accent, accent, c.on_accent};
}

// A button's plate with a soft shadow below it; the plate spans the picture
// but for a 2-unit margin and the shadow's 4 units at the bottom.
void plate(Picture& p, const Tone& t, double radius) {
    const double w = p.width;
    const double h = p.height;
    p.shapes.push_back(rect(2, 5, w - 2, h - 1, radius, ink->shadow));
    p.shapes.push_back(rect(2, 1, w - 2, h - 5, radius, t.fill, t.fill == t.outline ? 0 : 3, t.outline));
}

Picture button(int width, int height, Style style, std::string text, double size, Rgba accent) {
    Picture p;
    p.width = width;
    p.height = height;
    const Tone t = tone(style, accent);
    plate(p, t, std::min(height / 2.0 - 3, 22.0));
    p.labels.push_back({std::move(text), width / 2.0, (height - 4) / 2.0, size, true, t.label});
    return p;
}

// A button in the look's teal.
Picture button(int width, int height, Style style, std::string text, double size) {
    return button(width, height, style, std::move(text), size, ink->teal);
}

// Two strokes share the elbow so that no gap shows between them. With s = 8 at (28, 28) they run
// from (20, 28) to (25.2, 33.2) and on to (36, 22), 3.6 units thick.
void check_mark(Picture& p, double x, double y, double s, Rgba colour) {
    p.shapes.push_back(line({x - s, y}, {x - s * 0.35, y + s * 0.65}, s * 0.45, colour));
    p.shapes.push_back(line({x - s * 0.35, y + s * 0.65}, {x + s, y - s * 0.75}, s * 0.45, colour));
}

// A setting button: sub-image 0 is the current choice, filled and ticked;
// sub-image 1 is a choice not taken.
Picture choice(int width, int height, bool current, std::string text, double size, bool tick) {
    Picture p = button(width, height, current ? Style::primary : Style::quiet, std::move(text), size);
    if (current && tick) {
        p.labels.front().x += 12;
        check_mark(p, 28, (height - 4) / 2.0, 8, ink->on_accent);
    }
    return p;
}

// A bottom-row button: a small symbol above a word.
Picture tile(std::string text) {
    Picture p;
    p.width = 136;
    p.height = 70;
    plate(p, tone(Style::secondary, ink->teal), 16);
    p.labels.push_back({std::move(text), 68, 50, 16, true, ink->teal_dark});
    return p;
}

Picture more_apps_tile() {
    Picture p = tile(tr("More Apps"));
    for (int i = 0; i < 4; ++i) {
        const double x = 57 + (i % 2) * 12;
        const double y = 12 + (i / 2) * 12;
        p.shapes.push_back(rect(x, y, x + 10, y + 10, 3, ink->teal));
    }
    return p;
}

Picture settings_tile() {
    Picture p = tile(tr("Settings"));
    const Point c{68, 24};
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        p.shapes.push_back(line({c.x + 8 * std::cos(a), c.y + 8 * std::sin(a)},
                                {c.x + 13 * std::cos(a), c.y + 13 * std::sin(a)}, 5, ink->teal));
    }
    p.shapes.push_back(ellipse(c.x, c.y, 10, 10, ink->teal));
    p.shapes.push_back(ellipse(c.x, c.y, 4, 4, ink->plate));
    return p;
}

Picture page_tile() {
    Picture p = tile("Facebook");
    p.shapes.push_back(rect(55, 11, 81, 37, 6, ink->share_blue));
    p.labels.push_back({"f", 70, 25, 24, true, ink->on_accent});
    return p;
}

Picture progress_bar(int thirds) {
    Picture p;
    p.width = 500;
    p.height = 60;
    p.shapes.push_back(rect(0, 0, 500, 60, 30, ink->bar_track));
    if (thirds > 0) p.shapes.push_back(rect(0, 0, 500.0 * thirds / 3.0, 60, 30, ink->bar_fill));
    return p;
}

// With each sub-image held for 4 frames, the 8 of them make a cycle of 32 frames; resolve_subimage
// does that reckoning.
constexpr int icon_frames = 8;
constexpr int icon_hold = 4;

// A figure seen from the side, its proportions and strokes: the large icon's
// and the small icon's.
struct Figure {
    // The figures are filled in by position, so a field moved or added here must be matched in
    // both icons' initialisers.
    Point ankle;
    // Lengths in picture units, each measured from the joint before it.
    double foot, shin, thigh, back, neck, arm;
    // How far the hand stands ahead of the shoulder when upright.
    double lean;
    // Stroke widths are full thicknesses, whereas the head is given by its radius.
    double foot_width, shin_width, thigh_width, back_width, arm_width, head_radius;
    Rgba body, arm_colour;
};

// The figure at depth 0 (standing) to 1 (bottom of the squat), its joints found from the ankle up.
void add_figure(Picture& p, double depth, const Figure& f) {
    const double deg = std::numbers::pi / 180;
    // An angle of 0 points straight up and a positive one tilts towards larger x. The cosine is
    // subtracted because y grows downwards.
    const auto along = [](Point from, double length, double angle_from_up) {
        return Point{from.x + length * std::sin(angle_from_up), from.y - length * std::cos(angle_from_up)};
    };
    // Each joint starts from the one before, so a change low down moves everything above it. For
    // the large icon at depth 1 the knee goes from (116, 162) to about (141.9, 170.9), and the
    // thigh, tilted back 86 degrees, puts the hip near (98, 167.8), behind the ankle.
    const Point knee = along(f.ankle, f.shin, depth * 38 * deg);
    const Point hip = along(knee, f.thigh, -depth * 86 * deg);
    const Point shoulder = along(hip, f.back, depth * 38 * deg);
    const Point head = along(shoulder, f.neck, depth * 30 * deg);
    const double reach = depth * 84 * deg;
    // The arm's angle is measured from straight down: it hangs when standing and is 84 degrees up,
    // nearly level, at the bottom. The lean fades out over the same movement.
    const Point hand{shoulder.x + f.arm * std::sin(reach) + f.lean * (1 - depth), shoulder.y + f.arm * std::cos(reach)};
    p.shapes.push_back(line(f.ankle, {f.ankle.x + f.foot, f.ankle.y}, f.foot_width, f.body));
    p.shapes.push_back(line(f.ankle, knee, f.shin_width, f.body));
    p.shapes.push_back(line(knee, hip, f.thigh_width, f.body));
    p.shapes.push_back(line(hip, shoulder, f.back_width, f.body));
    // The arm comes after the back so that it stays visible where the two cross.
    p.shapes.push_back(line(shoulder, hand, f.arm_width, f.arm_colour));
    p.shapes.push_back(ellipse(head.x, head.y, f.head_radius, f.head_radius, f.body));
}

// A figure seen from the side, at depth 0 (standing) to 1 (bottom of the squat).
Picture squat_icon(double depth) {
    Picture p;
    p.width = 260;
    p.height = 260;
    const Palette& c = *ink;
    p.shapes.push_back(ellipse(130, 130, 122, 122, c.teal_mist, 4, c.teal));
    p.shapes.push_back(ellipse(132, 209, 46, 6, c.figure_floor));
    add_figure(p, depth, Figure{{116, 204}, 20, 42, 44, 52, 19, 42, 4, 9, 11, 12, 14, 8, 14, c.figure, c.figure_arm});
    return p;
}

// The icon for 48 pixels and below: a teal disc and the figure half-way
// down a squat in white, in strokes about twice as thick as the large icon's,
// so that bent knees and a reaching arm still read in a task bar.
Picture small_icon_picture() {
    Picture p;
    p.width = 260;
    p.height = 260;
    p.shapes.push_back(ellipse(130, 130, 126, 126, teal));
    add_figure(p, 0.75, Figure{{112, 206}, 34, 46, 48, 54, 30, 68, 0, 22, 26, 28, 30, 22, 24, white, white});
    return p;
}

// The same icon for the larger sizes (a dock, an app grid, a store page):
// the small icon's disc and pose, drawn in finer strokes with the detail a
// large icon has room for: a rim, the floor under the feet, the arm set off
// from the body.
Picture large_icon_picture() {
    Picture p;
    p.width = 260;
    p.height = 260;
    p.shapes.push_back(ellipse(130, 130, 126, 126, teal, 5, teal_dark));
    p.shapes.push_back(ellipse(128, 214, 62, 8, Rgba{20, 40, 48, 70}));
    add_figure(p, 0.75,
               Figure{{112, 206}, 30, 46, 48, 54, 28, 66, 0, 14, 17, 19, 21, 13, 22, white, Rgba{226, 244, 242, 255}});
    return p;
}

// How an image's sub-images are drawn, in the look `ink` points at and the
// language in use.
struct Recipe {
    std::string name;
    std::function<std::vector<Picture>()> make;
};

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> all = [] {
        std::vector<Recipe> out;
        const auto add = [&](std::string name, std::function<std::vector<Picture>()> make) {
            out.push_back({std::move(name), std::move(make)});
        };
        add("spr_icon", [] {
            std::vector<Picture> icon;
            for (int k = 0; k < icon_frames; ++k)
                icon.push_back(squat_icon((1 - std::cos(2 * std::numbers::pi * k / icon_frames)) / 2));
            return icon;
        });

        // The main menu's column of choices sits in bands about 70 high.
        add("spr_training", [] { return std::vector{button(480, 64, Style::primary, tr("Training"), 30)}; });
        add("spr_record", [] { return std::vector{button(480, 64, Style::secondary, tr("Record"), 28)}; });
        add("spr_upsell", [] { return std::vector{button(480, 64, Style::secondary, tr("Get Leg Workout App"), 26)}; });
        add("spr_moreapps", [] { return std::vector{more_apps_tile()}; });
        add("spr_setting", [] { return std::vector{settings_tile()}; });
        add("spr_fb_icon", [] { return std::vector{page_tile()}; });

        add("spr_progress_bar_1", [] { return std::vector{progress_bar(0)}; });
        add("spr_progress_bar_2", [] { return std::vector{progress_bar(1)}; });
        add("spr_progress_bar_3", [] { return std::vector{progress_bar(2)}; });

        // Full-width controls in bands 100 high.
        add("spr_start_today", [] { return std::vector{button(560, 88, Style::primary, tr("Start Today"), 34)}; });
        add("spr_main_menu", [] { return std::vector{button(560, 88, Style::secondary, tr("Main Menu"), 32)}; });
        add("spr_done", [] { return std::vector{button(560, 88, Style::primary, tr("Done"), 34)}; });
        add("spr_continue", [] { return std::vector{button(560, 88, Style::primary, tr("Continue"), 34)}; });
        add("spr_too_hard", [] { return std::vector{button(560, 88, Style::primary, tr("Too Hard"), 34, ink->warm)}; });
        add("spr_just_right",
            [] { return std::vector{button(560, 88, Style::primary, tr("Just Right"), 34, ink->teal)}; });
        add("spr_too_easy", [] { return std::vector{button(560, 88, Style::primary, tr("Too Easy"), 34, ink->cool)}; });
        add("spr_fb", [] { return std::vector{button(560, 88, Style::primary, tr("Share"), 34, ink->share_blue)}; });
        add("spr_reset_everthing",
            [] { return std::vector{button(560, 88, Style::warning, tr("Reset Everything"), 32)}; });

        // Each of the three a choice shown chosen and not.
        const auto choices = [](const std::string& word) {
            return std::vector{choice(160, 60, true, word, 24, true), choice(160, 60, false, word, 24, true)};
        };
        add("spr_easy", [=] { return choices(tr("Easy")); });
        add("spr_normal", [=] { return choices(tr("Normal")); });
        add("spr_hard", [=] { return choices(tr("Hard")); });
        for (int k = 1; k <= 8; ++k) {
            add("spr_" + std::to_string(k), [k] {
                const std::string digit = std::to_string(k);
                return std::vector{choice(60, 60, true, digit, 28, false), choice(60, 60, false, digit, 28, false)};
            });
        }
        return out;
    }();
    return all;
}

// The sub-images of the image `name` in the look and language in use, or
// nullptr for a name the art does not know. Each look's pictures are drawn
// when first asked for, image by image (a screen draws only a few of them),
// and drawn again once the language has changed, as their words are the
// catalogue's. What is returned stands until then.
const std::vector<Picture>* find(std::string_view name) {
    const std::vector<Recipe>& all = recipes();
    const auto recipe = std::find_if(all.begin(), all.end(), [&](const Recipe& r) { return r.name == name; });
    if (recipe == all.end()) return nullptr;
    struct Drawn {
        std::uint64_t generation = 0;
        std::vector<std::optional<std::vector<Picture>>> images;
    };
    static Drawn drawn[std::size(every_theme)];
    const Theme look = theme();
    Drawn& in_look = drawn[static_cast<std::size_t>(look)];
    if (in_look.images.empty() || in_look.generation != language_generation()) {
        in_look.images.assign(all.size(), std::nullopt);
        in_look.generation = language_generation();
    }
    std::optional<std::vector<Picture>>& image = in_look.images[static_cast<std::size_t>(recipe - all.begin())];
    if (!image) {
        ink = &palette(look);
        image = recipe->make();
    }
    return &*image;
}

// Signed distances in pixels: negative inside.
struct V {
    double x, y;
};
V sub(V a, V b) { return {a.x - b.x, a.y - b.y}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y; }
double len(V a) { return std::sqrt(dot(a, a)); }

// A box's corner radius as drawn: no more than its shorter half side.
double corner_radius(double radius, V half) { return std::clamp(radius, 0.0, std::min(half.x, half.y)); }

// `r` as corner_radius gives it.
double rounded_rect_distance(V p, V c, V half, double r) {
    // Folds the point into one quadrant and measures it from the centre of that corner's arc. For
    // half sides of 10 and r = 4, a point 13 to the right of the centre has q = (7, -6), giving 7
    // - 4 = 3 outside; the centre itself gives -6 - 4 = -10.
    const V q{std::abs(p.x - c.x) - half.x + r, std::abs(p.y - c.y) - half.y + r};
    const V outside{std::max(q.x, 0.0), std::max(q.y, 0.0)};
    return len(outside) + std::min(std::max(q.x, q.y), 0.0) - r;
}

double ellipse_distance(V p, V c, V r) {
    const V d = sub(p, c);
    // Equal radii give a true circle and an exact distance. The formula below is only an estimate
    // for other ellipses, good near the edge, which is why Spans takes no shortcut for them.
    if (std::abs(r.x - r.y) < 1e-9) return len(d) - r.x;
    const double k0 = len({d.x / r.x, d.y / r.y});
    const double k1 = len({d.x / (r.x * r.x), d.y / (r.y * r.y)});
    // Only the centre gets here, where the estimate would divide zero by zero.
    if (k1 == 0) return -std::min(r.x, r.y);
    return k0 * (k0 - 1) / k1;
}

double capsule_distance(V p, V a, V b, double half_width) {
    const V pa = sub(p, a);
    const V ba = sub(b, a);
    const double bb = dot(ba, ba);
    // h is how far along the segment the nearest point lies, clamped to its ends, which makes the
    // ends round. A segment of no length becomes a dot around a.
    const double h = bb == 0 ? 0 : std::clamp(dot(pa, ba) / bb, 0.0, 1.0);
    return len({pa.x - ba.x * h, pa.y - ba.y * h}) - half_width;
}

double polygon_distance(V p, const std::vector<V>& v) {
    // Too few points enclose nothing; the huge distance makes the coverage 0.
    if (v.size() < 3) return 1e9;
    // d holds a squared distance until the end, so one square root serves all the edges.
    double d = dot(sub(p, v[0]), sub(p, v[0]));
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const V e = sub(v[j], v[i]);
        const V w = sub(p, v[i]);
        const double ee = dot(e, e);
        const double h = ee == 0 ? 0 : std::clamp(dot(w, e) / ee, 0.0, 1.0);
        const V b{w.x - e.x * h, w.y - e.y * h};
        d = std::min(d, dot(b, b));
        // Counts the edges crossed by a ray towards larger x; an odd number means inside. A vertex
        // shared by two edges is not counted twice on the way through, and a level edge fails the
        // first test, so the division never meets a zero height.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

// Softens an edge over one pixel: 0.5 where the edge passes through the pixel's middle, 1 from
// half a pixel inside and 0 from half a pixel outside.
double coverage(double distance) { return std::clamp(0.5 - distance, 0.0, 1.0); }

// round(v * 255) for v in [0, 1], halves away from zero as std::lround, without its call.
std::uint8_t byte_of(double v) {
    // The cast drops the fraction, which is rounding down only because v is not negative. For v =
    // 0.5, 127.5 becomes 128.
    const double scaled = v * 255;
    const auto whole = static_cast<int>(scaled);
    return static_cast<std::uint8_t>(scaled - whole >= 0.5 ? whole + 1 : whole);
}

// What a shape paints where every coverage is 1, as its distance would
// give it there: its fill over its outline, or nothing for an outline alone.
// An opaque top layer leaves exactly its own colour, whatever lay beneath.
class Solid {
public:
    // The cases must mirror shade in paint_rows. Deep inside an outline with no fill, both
    // coverages there are 1 and cancel, so no layer is added.
    Solid(const Shape& s, double outline) {
        if (s.kind == Shape::Kind::line || outline <= 0) {
            add(s.fill);
        } else if (s.fill.a != 0) {
            add(s.outline_colour);
            add(s.fill);
        }
    }

    void paint(std::array<double, 4>* first, std::array<double, 4>* last) const {
        if (count_ == 0 || first >= last) return;
        const Layer& top = layers_[count_ - 1];
        // An alpha of 255 makes a exactly 1 and keep exactly 0, so the stretch can be overwritten
        // without blending or looking at the lower layer.
        if (top.keep == 0) {
            std::fill(first, last, top.colour);
            return;
        }
        for (std::array<double, 4>* px = first; px < last; ++px) {
            for (int k = 0; k < count_; ++k) {
                const Layer& l = layers_[k];
                (*px)[0] = l.colour[0] + (*px)[0] * l.keep;
                (*px)[1] = l.colour[1] + (*px)[1] * l.keep;
                (*px)[2] = l.colour[2] + (*px)[2] * l.keep;
                (*px)[3] = l.colour[3] + (*px)[3] * l.keep;
            }
        }
    }

private:
    // One blend step, reduced to pixel = colour + pixel * keep. The shadow's alpha of 46 gives a
    // keep of about 0.82.
    struct Layer {
        std::array<double, 4> colour;  // premultiplied
        double keep = 1;               // what is left of the pixel beneath
    };

    // The same reckoning as painting at a coverage of 1, done once for the shape.
    void add(Rgba colour) {
        const double a = colour.a / 255.0 * 1.0;
        // A fully transparent colour takes no layer, so count_ may stay 0 and paint then does
        // nothing.
        if (a <= 0) return;
        layers_[count_++] = Layer{{colour.r / 255.0 * a, colour.g / 255.0 * a, colour.b / 255.0 * a, a}, 1 - a};
    }

    std::array<Layer, 2> layers_{};
    int count_ = 0;
};

// The pixels of one row that a shape may paint, first .. last - 1, and among
// them those wholly inside it, inside_first .. inside_last - 1: there every
// coverage is 1, outline included, and the distance need not be worked out.
struct Span {
    int first = 0;
    int last = 0;
    int inside_first = 0;
    int inside_last = 0;
};

// Where a shape's rows are whole or empty, for the shapes whose distance is
// exact (rounded boxes and circles): what `at` gives holds with a margin far
// beyond the rounding of the distances themselves.
class Spans {
public:
    // `radius` as corner_radius gives it.
    Spans(const Shape& s, V centre, V half, double radius, double outline) : centre_(centre), half_(half) {
        // Inside by this much, both the outline's coverage and the fill's are whole.
        inset_ = (s.kind == Shape::Kind::line ? 0.0 : std::max(0.0, outline)) + 0.5 + margin;
        // Lines, polygons and unequal ellipses stay as other, so their rows are measured pixel by
        // pixel. The tolerance for a circle is the one ellipse_distance uses for its exact branch.
        if (s.kind == Shape::Kind::rounded_rect) {
            kind_ = Kind::box;
            radius_ = radius;
        } else if (s.kind == Shape::Kind::ellipse && std::abs(half.x - half.y) < 1e-9) {
            kind_ = Kind::circle;
        }
    }

    // py is the height of the row's pixel middles, and x0 .. x1 - 1 the pixels allowed. The result
    // keeps first <= inside_first <= inside_last <= last, as the painting loop requires.
    Span at(double py, int x0, int x1) const {
        Span span{x0, x1, x0, x0};
        const double dy = std::abs(py - centre_.y);
        double reach = -1;  // how far from the centre a pixel's middle is wholly inside
        // A row too near the top or bottom edge has no whole pixels, so reach stays negative and
        // the row is measured throughout.
        if (kind_ == Kind::box && dy <= half_.y - inset_) {
            // A positive qy means the row crosses the rounded corners, where the whole part ends
            // on an arc of radius_ - inset_. The test above keeps qy within that difference, so it
            // is positive whenever it is squared here.
            const double qy = dy - half_.y + radius_;
            reach = qy <= 0 ? half_.x - inset_
                            : half_.x - radius_ + std::sqrt(std::max(0.0, square(radius_ - inset_) - qy * qy));
        } else if (kind_ == Kind::circle) {
            const double outer = half_.x + 0.5 + margin;
            // The row passes clear of the circle, so the span is empty and the root below never
            // gets a negative number.
            if (dy >= outer) return Span{x0, x0, x0, x0};
            // Beyond this, every coverage is 0: nothing to paint.
            const double edge = std::sqrt(outer * outer - dy * dy) + margin;
            span.first = std::clamp(static_cast<int>(std::floor(centre_.x - edge - 0.5)), x0, x1);
            span.last = std::clamp(static_cast<int>(std::ceil(centre_.x + edge - 0.5)) + 1, span.first, x1);
            const double inner = half_.x - inset_;
            if (inner > 0 && dy <= inner) reach = std::sqrt(inner * inner - dy * dy);
        }
        // Shrinks the whole part slightly, so a borderline pixel is measured instead of assumed
        // whole. For a 560 by 88 primary button at scale 1, a middle row has pixels 3 to 556
        // whole, and pixel 2, exactly half a pixel inside the edge, is left to its distance.
        reach -= margin;
        // With both inside bounds at first, the loop's left part is empty and its right part
        // covers the whole span.
        if (reach < 0) return Span{span.first, span.last, span.first, span.first};
        // Pixel x has its middle at x + 0.5, hence the 0.5 taken off both bounds; the + 1 below
        // makes the end exclusive.
        span.inside_first = std::clamp(static_cast<int>(std::ceil(centre_.x - reach - 0.5)), span.first, span.last);
        span.inside_last = std::clamp(static_cast<int>(std::floor(centre_.x + reach - 0.5)) + 1, span.inside_first,
                                      span.last);
        return span;
    }

private:
    enum class Kind { other, box, circle };
    static constexpr double margin = 1e-6;
    static double square(double v) { return v * v; }
    Kind kind_ = Kind::other;
    V centre_;
    V half_;
    double radius_ = 0;
    double inset_ = 0;
};

}  // namespace

const Picture& small_icon() {
    static const Picture icon = small_icon_picture();
    return icon;
}

const Picture& large_icon() {
    static const Picture icon = large_icon_picture();
    return icon;
}

const Picture& icon_for(int pixels) { return pixels <= small_icon_most_pixels ? small_icon() : large_icon(); }

const std::vector<std::string>& image_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Recipe& r : recipes()) out.push_back(r.name);
        return out;
    }();
    return names;
}

int subimage_count(std::string_view name) {
    const std::vector<Picture>* subimages = find(name);
    return subimages == nullptr ? 0 : static_cast<int>(subimages->size());
}

// A negative subimage asks for animation by frame: for spr_icon, frame 13 gives 13 / 4 = 3 and
// frame 32 is back at 0. Other choices wrap round the count, and an unknown name gives -1, which
// picture answers with null.
int resolve_subimage(std::string_view name, int subimage, std::uint64_t frame) {
    const int count = subimage_count(name);
    if (count == 0) return -1;
    if (subimage < 0) {
        const int hold = name == "spr_icon" ? icon_hold : 1;
        return static_cast<int>((frame / static_cast<std::uint64_t>(hold)) % static_cast<std::uint64_t>(count));
    }
    return subimage % count;
}

const Picture* picture(std::string_view name, int subimage) {
    const std::vector<Picture>* subimages = find(name);
    if (subimages == nullptr || subimage < 0 || subimage >= static_cast<int>(subimages->size())) return nullptr;
    return &(*subimages)[static_cast<std::size_t>(subimage)];
}

namespace {

// Paints the rows top .. bottom - 1 of a picture `width` pixels wide into
// `rgba` (zeroed, 4 bytes a pixel), with `acc` the strip's pixels while painting.
void paint_rows(const Picture& picture, double scale, int width, int top, int bottom,
                std::vector<std::array<double, 4>>& acc, std::uint8_t* rgba) {
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(bottom - top);
    // Premultiplied while painting.
    acc.assign(pixels, {0, 0, 0, 0});

    std::vector<V> poly;
    for (const Shape& s : picture.shapes) {
        const double outline = s.outline * scale;
        // A line's box holds only its end points, so it needs half the stroke width as well. The
        // extra 1 leaves room for the soft edge, which reaches half a pixel outside the shape.
        const double grow = s.kind == Shape::Kind::line ? s.width * scale / 2 + 1 : 1;
        double bx0 = std::min(s.x0, s.x1) * scale;
        double by0 = std::min(s.y0, s.y1) * scale;
        double bx1 = std::max(s.x0, s.x1) * scale;
        double by1 = std::max(s.y0, s.y1) * scale;
        poly.clear();
        if (s.kind == Shape::Kind::polygon) {
            if (s.points.size() < 3) continue;
            // Starts with the box inside out so that the first point sets all four sides; a
            // polygon's box comes from its points, not from x0 to y1.
            bx0 = by0 = 1e18;
            bx1 = by1 = -1e18;
            for (const Point& pt : s.points) {
                poly.push_back({pt.x * scale, pt.y * scale});
                bx0 = std::min(bx0, pt.x * scale);
                by0 = std::min(by0, pt.y * scale);
                bx1 = std::max(bx1, pt.x * scale);
                by1 = std::max(by1, pt.y * scale);
            }
        }
        const int ix0 = std::max(0, static_cast<int>(std::floor(bx0 - grow)));
        // Rows are clipped to the strip but keep their numbers in the full picture, so a shape
        // that crosses two strips is measured alike in both and joins without a seam.
        const int iy0 = std::max(top, static_cast<int>(std::floor(by0 - grow)));
        const int ix1 = std::min(width, static_cast<int>(std::ceil(bx1 + grow)));
        const int iy1 = std::min(bottom, static_cast<int>(std::ceil(by1 + grow)));
        if (ix0 >= ix1 || iy0 >= iy1) continue;
        const V c{(s.x0 + s.x1) / 2 * scale, (s.y0 + s.y1) / 2 * scale};
        const V half{std::abs(s.x1 - s.x0) / 2 * scale, std::abs(s.y1 - s.y0) / 2 * scale};

        // Lays a colour over the pixel with premultiplied channels; the coverage scales the alpha,
        // so a half-covered edge pixel keeps half of what was beneath.
        const auto paint = [&](std::array<double, 4>& px, Rgba colour, double cov) {
            const double a = colour.a / 255.0 * cov;
            if (a <= 0) return;
            px[0] = colour.r / 255.0 * a + px[0] * (1 - a);
            px[1] = colour.g / 255.0 * a + px[1] * (1 - a);
            px[2] = colour.b / 255.0 * a + px[2] * (1 - a);
            px[3] = a + px[3] * (1 - a);
        };
        // The outline lies inside the shape's edge: adding its width to d shrinks the fill by that
        // much. With an outline of 3, d = -1 shows the outline only and d = -4 the fill. A shape
        // without fill paints the ring as a difference, leaving its middle untouched.
        const auto shade = [&](std::array<double, 4>& px, double d) {
            if (s.kind == Shape::Kind::line || outline <= 0) {
                paint(px, s.fill, coverage(d));
            } else if (s.fill.a == 0) {
                paint(px, s.outline_colour, std::max(0.0, coverage(d) - coverage(d + outline)));
            } else {
                paint(px, s.outline_colour, coverage(d));
                paint(px, s.fill, coverage(d + outline));
            }
        };
        const double radius = corner_radius(s.radius * scale, half);
        const Spans spans(s, c, half, radius, outline);
        const Solid solid(s, outline);
        const auto edge = [&](std::array<double, 4>* row, int x0, int x1, double py) {
            for (int x = x0; x < x1; ++x) {
                const V p{x + 0.5, py};
                double d = 0;
                switch (s.kind) {
                    case Shape::Kind::rounded_rect: d = rounded_rect_distance(p, c, half, radius); break;
                    case Shape::Kind::ellipse: d = ellipse_distance(p, c, half); break;
                    case Shape::Kind::line:
                        d = capsule_distance(p, {s.x0 * scale, s.y0 * scale}, {s.x1 * scale, s.y1 * scale},
                                             s.width * scale / 2);
                        break;
                    case Shape::Kind::polygon: d = polygon_distance(p, poly); break;
                }
                shade(row[x], d);
            }
        };

        for (int y = iy0; y < iy1; ++y) {
            // y counts from the top of the picture, while acc starts at the strip's first row.
            std::array<double, 4>* row = acc.data() + static_cast<std::ptrdiff_t>(y - top) * width;
            const Span span = spans.at(y + 0.5, ix0, ix1);
            // Left edge, whole middle and right edge together cover the span once; an overlap
            // would blend translucent colours twice.
            edge(row, span.first, span.inside_first, y + 0.5);
            solid.paint(row + span.inside_first, row + span.inside_last);
            edge(row, span.inside_last, span.last, y + 0.5);
        }
    }

    // Runs of one colour are common: a pixel like the one before it gives its bytes.
    std::array<double, 4> last{};
    // Zeroes are a valid start: a pixel that gets past the alpha test has a positive alpha and so
    // cannot equal them.
    std::array<std::uint8_t, 4> last_bytes{};
    for (std::size_t i = 0; i < pixels; ++i) {
        const auto& px = acc[i];
        const double a = px[3];
        if (a <= 0) continue;  // transparent, as resized
        if (px != last) {
            // Dividing by the alpha undoes the premultiplying: white at half coverage is held as
            // 0.5 in all four channels and comes out as 255, 255, 255, 128.
            const auto channel = [&](double v) { return byte_of(std::clamp(v / a, 0.0, 1.0)); };
            last = px;
            last_bytes = {channel(px[0]), channel(px[1]), channel(px[2]), byte_of(std::clamp(a, 0.0, 1.0))};
        }
        std::copy(last_bytes.begin(), last_bytes.end(), rgba + i * 4);
    }
}

}  // namespace

Raster rasterise(const Picture& picture, double scale) {
    Raster out;
    // Written as a negated test so that a NaN scale also fails it; the result is then an empty
    // raster.
    if (!(scale > 0) || !std::isfinite(scale)) return out;
    out.width = std::max(0, static_cast<int>(std::lround(picture.width * scale)));
    out.height = std::max(0, static_cast<int>(std::lround(picture.height * scale)));
    // resize zeroes the new bytes, and paint_rows relies on that because it skips transparent
    // pixels.
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    std::vector<std::array<double, 4>> acc;
    // Painting in strips keeps acc, at 32 bytes a pixel, to the size of one strip instead of the
    // whole picture, and its memory is reused from strip to strip.
    for (int row = 0; row < out.height; row += raster_strip_rows)
        paint_rows(picture, scale, out.width, row, std::min(out.height, row + raster_strip_rows), acc,
                   out.rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(out.width) * 4);
    return out;
}

// Gives the same pixels as those rows of the full raster, since the scale and row numbers are the
// full picture's. The rows are painted in one go, so acc grows with the number asked for.
Raster rasterise_rows(const Picture& picture, double scale, int first_row, int rows) {
    Raster out;
    if (!(scale > 0) || !std::isfinite(scale)) return out;
    out.width = std::max(0, static_cast<int>(std::lround(picture.width * scale)));
    const int full_height = std::max(0, static_cast<int>(std::lround(picture.height * scale)));
    const int top = std::clamp(first_row, 0, full_height);
    // Rows outside the picture are cut off, not padded: on a height of 70, 100 rows from 50 give
    // 20, and 30 rows from -10 give rows 0 to 19.
    const int bottom = std::clamp(first_row + std::max(0, rows), top, full_height);
    out.height = bottom - top;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    std::vector<std::array<double, 4>> acc;
    paint_rows(picture, scale, out.width, top, bottom, acc, out.rgba.data());
    return out;
}

FontRole font_role(int role) {
    switch (role) {
        case 0: return {52, true, 62};
        case 1: return {130, true, 152};
        case 2: return {34, false, 42};
        // Every other role, negative ones included, falls back to this entry.
        default: return {21, false, 26};
    }
}

}  // namespace trevlo::art
