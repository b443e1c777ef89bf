// The app's art, shared by every front end: each image is a picture made of
// a few anti-aliased shapes plus text labels. The shapes are rasterised here,
// in plain C++, so every front end gets the same pixels; the labels are drawn
// by the front end's own font engine (SDL_ttf, the browser's canvas) over the
// rasterised shapes, with the face and size given here.
//
// Typical use by a front end, for one draw command (name, subimage, x, y):
//   int sub = art::resolve_subimage(name, subimage, frame);
//   const art::Picture* p = art::picture(name, sub);   // nullptr: unknown
//   art::Raster r = art::rasterise(*p, scale);         // cache by (name, sub, scale)
//   draw r centred on (x, y), then each label of p at its centre, scaled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trevlo::art {

// Straight (not premultiplied) 8-bit colour.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    bool operator==(const Rgba&) const = default;
};

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// One shape in picture units: (0, 0) is the picture's top-left corner, y grows
// downward, one unit is one pixel at scale 1.
struct Shape {
    enum class Kind {
        // The box (x0, y0)-(x1, y1) with corners rounded by `radius` (0: square).
        rounded_rect,
        // The ellipse inscribed in the box (x0, y0)-(x1, y1).
        ellipse,
        // A stroke from (x0, y0) to (x1, y1), `width` wide, with round caps.
        line,
        // The closed polygon through `points`, filled by the even-odd rule.
        polygon,
    };
    Kind kind = Kind::rounded_rect;
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    double radius = 0;
    double width = 0;
    std::vector<Point> points;
    Rgba fill{};
    // A border of this width inside the shape's edge, painted in `outline_colour`
    // (rounded_rect, ellipse and polygon; 0: none).
    double outline = 0;
    Rgba outline_colour{};
    bool operator==(const Shape&) const = default;
};

// The face of every text in the app: DejaVu Sans, regular or bold.
inline constexpr std::string_view font_family = "DejaVu Sans";

// A word drawn on a picture, centred on (x, y) in picture units: horizontally
// on the middle of its advance, vertically on the middle of its line box
// (ascent + descent). `size` is the font's em size in picture units (the
// CSS px size of a canvas font, the point size of SDL_ttf at 72 dpi).
struct Label {
    std::string text;
    double x = 0;
    double y = 0;
    double size = 0;
    bool bold = true;
    Rgba colour{};
    bool operator==(const Label&) const = default;
};

// One sub-image: drawn centred on the point the app gives.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Shape> shapes;  // painted in order, back to front
    std::vector<Label> labels;  // drawn after the shapes, in order
};

// The names of every image the app draws.
const std::vector<std::string>& image_names();

// The number of sub-images of an image; 0 for a name the art does not know.
int subimage_count(std::string_view name);

// The sub-image to draw: -1 is the current animation frame for the app's
// frame counter (DrawList::frame); others wrap around the image's count.
// -1 when the name is unknown.
int resolve_subimage(std::string_view name, int subimage, std::uint64_t frame);

// The picture of one sub-image (0 .. count-1); nullptr when there is none.
const Picture* picture(std::string_view name, int subimage);

// The shapes of a picture (not its labels) as pixels: round(width * scale) by
// round(height * scale), rows top to bottom, 4 bytes R G B A per pixel,
// straight alpha, transparent where no shape paints.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};
Raster rasterise(const Picture& picture, double scale);
// The rows first_row .. first_row + rows - 1 of the same pixels (fewer at the
// bottom), for a large picture painted a strip at a time: no more memory
// than a strip's is used.
Raster rasterise_rows(const Picture& picture, double scale, int first_row, int rows);
inline constexpr int raster_strip_rows = 64;

// The app's icon as drawn for 48 pixels and below (the installed icon's small
// sizes, a title bar, a task bar): simpler and bolder than spr_icon.
const Picture& small_icon();
inline constexpr int small_icon_most_pixels = 48;
// The same icon drawn in detail, for the sizes above.
const Picture& large_icon();
// The icon drawn for a square of `pixels`.
const Picture& icon_for(int pixels);

// The four font roles of the app's texts: em size in canvas units and weight.
// line_advance is the distance between the tops of two lines of one text
// (CR LF); a text's y is the top of its first line box.
struct FontRole {
    double size = 0;
    bool bold = false;
    double line_advance = 0;
};
FontRole font_role(int role);

// Colours of the screens.
inline constexpr Rgba background{246, 243, 236, 255};  // every room
inline constexpr Rgba ink_black{28, 32, 38, 255};      // "black" texts
inline constexpr Rgba ink_white{255, 255, 255, 255};   // "white" texts

// The palette of the buttons, here and in the front ends' own controls: one
// teal for what moves the user on, white buttons outlined in teal for the
// ways back and aside, a few tints where the choice matters. Every text on a
// colour reads at 4.5:1 at least, every outline that bounds a control and
// the focus ring at 3:1 against what lies beside them.
inline constexpr Rgba teal{38, 122, 120, 255};
inline constexpr Rgba teal_dark{26, 88, 86, 255};
inline constexpr Rgba teal_mist{221, 237, 234, 255};
inline constexpr Rgba grey_line{128, 136, 144, 255};  // a quiet button's outline
inline constexpr Rgba grey_text{74, 82, 90, 255};
inline constexpr Rgba share_blue{60, 92, 156, 255};
inline constexpr Rgba warm{176, 88, 40, 255};   // "Too Hard"
inline constexpr Rgba cool{70, 116, 174, 255};  // "Too Easy"
inline constexpr Rgba alarm{178, 58, 50, 255};
inline constexpr Rgba bar_track{92, 106, 118, 255};
inline constexpr Rgba bar_fill{34, 126, 86, 255};
// The keyboard's focus: a dark ring with a white line inside it.
inline constexpr Rgba focus_ring{12, 30, 70, 255};

// The looks the app can be drawn in: the colours above (light), a near-black
// one for the night and OLED screens (dark), and one of the starkest
// contrasts, readable from across a room (high contrast).
enum class Theme { light, dark, high_contrast };

// Every colour the art and the front ends' own drawing take, in one look.
// Each look has its own: the dark and the stark ones are drawn for their
// ground, not turned from the light one.
struct Palette {
    Rgba background;  // every room
    Rgba ink_black;   // the screens' "black" texts: the main ink
    Rgba ink_white;   // the screens' "white" texts, on the progress bar
    Rgba plate;       // a white button, a dialog's panel
    Rgba on_accent;   // a word or a mark on an accent's plate
    Rgba shadow;      // under a plate
    Rgba teal;
    Rgba teal_dark;  // a secondary button's word
    Rgba teal_mist;  // the menu figure's disc, the progress picture's boxes
    Rgba grey_line;
    Rgba grey_text;
    Rgba share_blue;
    Rgba warm;
    Rgba cool;
    Rgba alarm;
    Rgba bar_track;
    Rgba bar_fill;
    Rgba figure;  // the squatting figure's body
    Rgba figure_arm;
    Rgba figure_floor;  // the figure's shadow on the floor
    Rgba focus_ring;
    Rgba focus_line;  // the line inside the ring
    // The progress picture's calendar, no training (0) to the most (4).
    Rgba calendar[5];
    Rgba map_done;
    Rgba map_next;
    Rgba map_to_come;
    // The desktop's own drawing: the bars beside the canvas, a panel's
    // edge, the number field, OK while it cannot be pressed, the shade
    // over the screen under a dialog (its alpha aside), the advert's banner.
    Rgba window_bars;
    Rgba panel_edge;
    Rgba field_fill;
    Rgba disabled;
    Rgba scrim;
    Rgba banner;
};

const Palette& palette(Theme theme);
// The look every picture is drawn in now: light until set_theme.
Theme theme();
const Palette& palette();
// Draws every picture from now on in `theme`: picture() gives the pictures
// of that look (each look's table is built once, when first asked for).
void set_theme(Theme theme);

// "light", "dark", "high-contrast", as the command line and the page name them.
std::string_view theme_name(Theme theme);
bool theme_from_name(std::string_view name, Theme& theme);
inline constexpr Theme every_theme[] = {Theme::light, Theme::dark, Theme::high_contrast};

}  // namespace trevlo::art
