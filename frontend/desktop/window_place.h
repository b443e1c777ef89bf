// The window's first size, sharp at the display's scale, and its size and
// place kept from one run to the next ($XDG_CONFIG_HOME/trevlo-squats/window.ini).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trevlo {

struct WindowPlace {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const WindowPlace&) const = default;
};

// The display's scale: the desktop's GDK_SCALE when it sets one (a whole
// number, as GTK reads it), else the display's DPI over 96; 1 without either,
// never below 1 or above 4.
double display_scale(const char* gdk_scale, std::optional<double> dpi);

// The DPI the desktop asks its programs to draw at: Xft.dpi of the X
// server's resources (as GNOME, KDE and xrdb set it; fractional allowed), none
// when the resources hold no sound value.
std::optional<double> xft_dpi(std::string_view resources);

// GNOME's interface scale, from `gsettings get org.gnome.desktop.interface
// scaling-factor` ("uint32 2"); none for 0 (automatic) or anything odd.
std::optional<double> gnome_scaling_factor(std::string_view gsettings_output);

// The first window: the canvas's height at the scale where the usable height
// allows, else 90 % of it, never under 240; two thirds as wide as high.
std::pair<int, int> first_window_size(double scale, std::optional<int> usable_height);

// The saved place, when the whole window still fits inside one of the displays' usable bounds.
std::optional<WindowPlace> place_that_fits(const WindowPlace& saved, const std::vector<WindowPlace>& displays);

// window.ini's text, and the place it holds (none when any value is missing or odd).
std::string window_place_text(const WindowPlace& p);
std::optional<WindowPlace> read_window_place(const std::string& text);

// The largest window.ini that is read: far more than the window writes, so
// that a file with a person's notes in it still gives back its choices.
inline constexpr std::uint64_t window_ini_most_bytes = 1u << 20;

// $XDG_CONFIG_HOME/trevlo-squats/window.ini, else ~/.config/trevlo-squats/window.ini.
std::string window_place_file();

}  // namespace trevlo
