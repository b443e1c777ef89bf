#include "frontend/desktop/desktop_theme.h"

namespace trevlo {

bool theme_choice_from_name(std::string_view name, ThemeChoice& choice) {
    if (name == "system") {
        choice = ThemeChoice{};
        return true;
    }
    art::Theme theme = art::Theme::light;
    if (!art::theme_from_name(name, theme)) return false;
    choice = ThemeChoice{false, theme};
    return true;
}

std::optional<std::uint32_t> gnome_color_scheme(std::string_view out) {
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.remove_suffix(1);
    if (out == "'default'") return 0;
    if (out == "'prefer-dark'") return 1;
    if (out == "'prefer-light'") return 2;
    return std::nullopt;
}

art::Theme system_theme(const Appearance& portal, std::optional<std::uint32_t> gnome_scheme) {
    if (portal.contrast == 1u) return art::Theme::high_contrast;
    const auto scheme = portal.color_scheme ? portal.color_scheme : gnome_scheme;
    return scheme == 1u ? art::Theme::dark : art::Theme::light;
}

art::Theme chosen_theme(const ThemeChoice& choice, const Appearance& portal, std::optional<std::uint32_t> gnome_scheme) {
    return choice.system ? system_theme(portal, gnome_scheme) : choice.theme;
}

}  // namespace trevlo
