// The window's look: the one --theme names, else the system's, as the
// settings portal tells it (higher contrast first, then a dark preference),
// else GNOME's colour scheme; light where nothing tells.
#pragma once

#include <cstdint>
#include <optional>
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

}  // namespace trevlo
