// The window's look: the one --theme names, else the system's, as the
// settings portal tells it (higher contrast first, then a dark preference),
// else GNOME's colour scheme; light where nothing tells.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/art/art.h"
#include "platform/linux/appearance.h"

namespace trevlo {

// What --theme asks for: the system's look, or one of the three.
struct ThemeChoice {
    bool system = true;
    art::Theme theme = art::Theme::light;  // when not the system's
    bool operator==(const ThemeChoice&) const = default;
};
// "system", "light", "dark", "high-contrast"; false for anything else.
bool theme_choice_from_name(std::string_view name, ThemeChoice& choice);

// GNOME's colour scheme from `gsettings get org.gnome.desktop.interface
// color-scheme` ('default', 'prefer-dark', 'prefer-light') in the portal's
// numbers (0, 1, 2); none for anything else.
std::optional<std::uint32_t> gnome_color_scheme(std::string_view gsettings_output);

// The system's look: high contrast when the portal tells of higher contrast,
// dark when its colour scheme (else GNOME's) prefers dark, else light.
art::Theme system_theme(const Appearance& portal, std::optional<std::uint32_t> gnome_scheme);

art::Theme chosen_theme(const ThemeChoice& choice, const Appearance& portal, std::optional<std::uint32_t> gnome_scheme);

// The choice's name for --theme and window.ini.
std::string_view theme_choice_name(const ThemeChoice& choice);
// The choice after this one, as the keys sheet's T goes round them: the
// system's, light, dark, high contrast, the system's again.
ThemeChoice next_theme_choice(const ThemeChoice& choice);
// The keys sheet's line for the choice, in the user's language, CR LF ended.
std::string theme_choice_line(const ThemeChoice& choice);

// The choice kept in window.ini beside the window's place (a [look] section
// with theme=NAME), and that section's text; none when it holds no sound one.
std::optional<ThemeChoice> read_theme_choice(const std::string& window_ini);
std::string theme_choice_text(const ThemeChoice& choice);

}  // namespace trevlo
