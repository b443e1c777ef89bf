// The three looks' colours, and the look the pictures are drawn in now.
#include <atomic>

#include "frontend/art/art.h"

namespace trevlo::art {

namespace {

constexpr Rgba white{255, 255, 255, 255};

constexpr Palette light_palette{
    .background = background,
    .ink_black = ink_black,
    .ink_white = ink_white,
    .plate = white,
    .on_accent = white,
    .shadow = {20, 30, 40, 46},
    .teal = teal,
    .teal_dark = teal_dark,
    .teal_mist = teal_mist,
    .grey_line = grey_line,
    .grey_text = grey_text,
    .share_blue = share_blue,
    .warm = warm,
    .cool = cool,
    .alarm = alarm,
    .bar_track = bar_track,
    .bar_fill = bar_fill,
    .figure = {36, 58, 68, 255},
    .figure_arm = teal_dark,
    .figure_floor = {36, 58, 68, 40},
    .focus_ring = focus_ring,
    .focus_line = white,
    .calendar = {white, {80, 146, 142, 255}, teal, {26, 96, 94, 255}, {14, 62, 62, 255}},
    .map_done = bar_fill,
    .map_next = teal_dark,
    .map_to_come = ink_white,
    .window_bars = {226, 221, 211, 255},
    .panel_edge = {206, 212, 216, 255},
    .field_fill = {240, 246, 245, 255},
    .disabled = {196, 202, 206, 255},
    .scrim = {16, 22, 28, 255},
    .banner = {232, 232, 228, 255},
};

// Near black, so that an OLED screen is mostly dark; the largest areas
// (plates, panels) a dark grey, the words a soft white, never full white;
// the accents a little deeper than by day so that light words read on them,
// and a secondary button's word a light teal. The focus ring is amber with
// a black line inside, which shows on the ground and on every accent.
constexpr Palette dark_palette{
    .background = {12, 14, 16, 255},
    .ink_black = {226, 230, 232, 255},
    .ink_white = {240, 242, 244, 255},
    .plate = {30, 34, 38, 255},
    .on_accent = {244, 246, 246, 255},
    .shadow = {0, 0, 0, 110},
    .teal = {34, 118, 114, 255},
    .teal_dark = {118, 206, 196, 255},
    .teal_mist = {20, 46, 46, 255},
    .grey_line = {120, 130, 138, 255},
    .grey_text = {172, 180, 188, 255},
    .share_blue = {60, 96, 172, 255},
    .warm = {170, 78, 30, 255},
    .cool = {60, 108, 172, 255},
    .alarm = {240, 112, 100, 255},
    .bar_track = {66, 76, 86, 255},
    .bar_fill = {28, 112, 76, 255},
    .figure = {196, 214, 218, 255},
    .figure_arm = {118, 206, 196, 255},
    .figure_floor = {0, 0, 0, 110},
    .focus_ring = {255, 204, 84, 255},
    .focus_line = {12, 14, 16, 255},
    // More training, a brighter teal.
    .calendar =
        {{30, 34, 38, 255}, {40, 110, 106, 255}, {56, 144, 138, 255}, {90, 186, 176, 255}, {150, 228, 218, 255}},
    .map_done = {28, 112, 76, 255},
    .map_next = {118, 206, 196, 255},
    .map_to_come = {30, 34, 38, 255},
    .window_bars = {4, 5, 6, 255},
    .panel_edge = {96, 104, 112, 255},
    .field_fill = {20, 32, 34, 255},
    .disabled = {58, 64, 70, 255},
    .scrim = {0, 0, 0, 255},
    .banner = {36, 40, 44, 255},
};

// Black ground, white words, one yellow for what moves the user on with
// black words on it, every quiet control outlined in light grey or yellow,
// no shadows. The choices differ by their words and their outline or fill,
// never by hue alone; the ring is white with a black line inside.
constexpr Palette high_contrast_palette{
    .background = {0, 0, 0, 255},
    .ink_black = {255, 255, 255, 255},
    .ink_white = {255, 255, 255, 255},
    .plate = {0, 0, 0, 255},
    .on_accent = {0, 0, 0, 255},
    .shadow = {0, 0, 0, 0},
    .teal = {255, 221, 0, 255},
    .teal_dark = {255, 238, 128, 255},
    .teal_mist = {26, 26, 26, 255},
    .grey_line = {204, 204, 204, 255},
    .grey_text = {232, 232, 232, 255},
    .share_blue = {150, 186, 255, 255},
    .warm = {255, 168, 104, 255},
    .cool = {128, 204, 255, 255},
    .alarm = {255, 128, 116, 255},
    .bar_track = {48, 48, 48, 255},
    .bar_fill = {0, 78, 150, 255},
    .figure = {255, 255, 255, 255},
    .figure_arm = {255, 238, 128, 255},
    .figure_floor = {255, 255, 255, 70},
    .focus_ring = {255, 255, 255, 255},
    .focus_line = {0, 0, 0, 255},
    .calendar = {{0, 0, 0, 255}, {130, 112, 0, 255}, {176, 150, 0, 255}, {222, 190, 0, 255}, {255, 236, 120, 255}},
    .map_done = {90, 160, 255, 255},
    .map_next = {255, 221, 0, 255},
    .map_to_come = {0, 0, 0, 255},
    .window_bars = {0, 0, 0, 255},
    .panel_edge = {255, 255, 255, 255},
    .field_fill = {0, 0, 0, 255},
    .disabled = {96, 96, 96, 255},
    .scrim = {0, 0, 0, 255},
    .banner = {24, 24, 24, 255},
};

std::atomic<Theme> current{Theme::light};

}  // namespace

const Palette& palette(Theme theme) {
    switch (theme) {
        case Theme::light: break;
        case Theme::dark: return dark_palette;
        case Theme::high_contrast: return high_contrast_palette;
    }
    return light_palette;
}

Theme theme() { return current.load(std::memory_order_relaxed); }

const Palette& palette() { return palette(theme()); }

void set_theme(Theme theme) { current.store(theme, std::memory_order_relaxed); }

std::string_view theme_name(Theme theme) {
    switch (theme) {
        case Theme::light: break;
        case Theme::dark: return "dark";
        case Theme::high_contrast: return "high-contrast";
    }
    return "light";
}

bool theme_from_name(std::string_view name, Theme& theme) {
    for (const Theme t : every_theme) {
        if (theme_name(t) == name) {
            theme = t;
            return true;
        }
    }
    return false;
}

}  // namespace trevlo::art
