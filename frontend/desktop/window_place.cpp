/*
 * Works out the scale to draw at and the window's first size and place, from text and numbers the
 * caller passes in. xft_dpi() and gnome_scaling_factor() turn desktop settings into optional
 * numbers, and display_scale() falls back on a dpi. read_window_place() reads back the INI text
 * that window_place_text() makes, and place_that_fits() tells whether such a place still lies on a
 * display. Nothing here keeps state or opens a file; only window_place_file() looks at the
 * environment.
 */
#include "frontend/desktop/window_place.h"

#include <ini.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/draw_list.h"

namespace trevlo {

// A non-empty `gdk_scale` shuts out the dpi even when it is no whole number: "1.5" leaves the
// scale at 1, whatever `dpi` says.
double display_scale(const char* gdk_scale, std::optional<double> dpi) {
    double scale = 1;
    int whole = 0;
    if (gdk_scale != nullptr && *gdk_scale != '\0') {
        const char* end = gdk_scale + std::strlen(gdk_scale);
        const auto [at, ec] = std::from_chars(gdk_scale, end, whole);
        if (ec == std::errc() && at == end && whole > 0) scale = whole;
    } else if (dpi && std::isfinite(*dpi) && *dpi > 0) {
        scale = *dpi / 96.0;
    }
    // A dpi of 144 gives 1.5; one of 72 gives 0.75, raised to 1.
    return std::clamp(scale, 1.0, 4.0);
}

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::optional<double> positive_number(std::string_view text) {
    double v = 0;
    const auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be the number, so "96dpi" is refused; from_chars also reads "inf" and
    // "nan", hence the test for finite.
    if (ec != std::errc() || at != text.data() + text.size() || !std::isfinite(v) || v <= 0) return std::nullopt;
    return v;
}

}  // namespace

std::optional<double> xft_dpi(std::string_view resources) {
    std::optional<double> dpi;
    while (!resources.empty()) {
        // Without a newline find() gives npos, which min() turns into the rest of the text, so an
        // unterminated last line is read too.
        const std::size_t end = std::min(resources.find('\n'), resources.size());
        const std::string_view line = resources.substr(0, end);
        resources.remove_prefix(std::min(end + 1, resources.size()));
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
        // The last setting holds, as for the X resource manager.
        dpi = positive_number(trimmed(line.substr(colon + 1)));
    }
    return dpi;
}

std::optional<double> gnome_scaling_factor(std::string_view gsettings_output) {
    // trimmed() leaves newlines alone, so the loop takes them off in turn with the blanks before
    // them.
    std::string_view v = trimmed(gsettings_output);
    while (!v.empty() && v.back() == '\n') v = trimmed(v.substr(0, v.size() - 1));
    if (v.starts_with("uint32 ")) v.remove_prefix(7);
    const auto factor = positive_number(v);
    if (!factor || *factor != std::floor(*factor)) return std::nullopt;
    return factor;
}

std::pair<int, int> first_window_size(double scale, std::optional<int> usable_height) {
    int h = static_cast<int>(std::lround(canvas_height * scale));
    if (usable_height && *usable_height > 0) h = std::min(h, *usable_height * 9 / 10);
    // Applied last, so it wins over the usable height; the smallest result, 160 by 240, is also
    // the least place_that_fits() accepts.
    h = std::max(h, 240);
    return {h * 2 / 3, h};
}

std::optional<WindowPlace> place_that_fits(const WindowPlace& saved, const std::vector<WindowPlace>& displays) {
    if (saved.w < 160 || saved.h < 240) return std::nullopt;
    // In 64 bits: a damaged file's numbers near the int's ends must not wrap round into a fit.
    const auto end = [](int start, int length) { return std::int64_t{start} + length; };
    // One display must hold the whole window: a place spanning two is refused.
    for (const WindowPlace& d : displays)
        if (saved.x >= d.x && saved.y >= d.y && end(saved.x, saved.w) <= end(d.x, d.w) &&
            end(saved.y, saved.h) <= end(d.y, d.h))
            return saved;
    return std::nullopt;
}

std::string window_place_text(const WindowPlace& p) {
    return "[window]\nx=" + std::to_string(p.x) + "\ny=" + std::to_string(p.y) + "\nwidth=" + std::to_string(p.w) +
           "\nheight=" + std::to_string(p.h) + "\n";
}

namespace {

struct Reading {
    std::optional<int> x, y, w, h;
};

int take(void* user, const char* section, const char* name, const char* value) {
    auto& r = *static_cast<Reading*>(user);
    if (std::strcmp(section, "window") != 0) return 1;
    int v = 0;
    const char* end = value + std::strlen(value);
    const auto [at, ec] = std::from_chars(value, end, v);
    // In inih a handler's 0 means an error, so entries that are skipped return 1 as well.
    if (ec != std::errc() || at != end) return 1;
    if (std::strcmp(name, "x") == 0) r.x = v;
    if (std::strcmp(name, "y") == 0) r.y = v;
    if (std::strcmp(name, "width") == 0) r.w = v;
    if (std::strcmp(name, "height") == 0) r.h = v;
    return 1;
}

}  // namespace

std::optional<WindowPlace> read_window_place(const std::string& text) {
    Reading r;
    if (ini_parse_string(text.c_str(), take, &r) != 0) return std::nullopt;
    // A partial place counts as none.
    if (!r.x || !r.y || !r.w || !r.h) return std::nullopt;
    return WindowPlace{*r.x, *r.y, *r.w, *r.h};
}

std::string window_place_file() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/')
        return std::string(xdg) + "/trevlo-squats/window.ini";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.config/trevlo-squats/window.ini";
}

}  // namespace trevlo
