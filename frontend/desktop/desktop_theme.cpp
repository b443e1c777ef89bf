/*
 * Turns a look between its forms: the name used by --theme and window.ini, the ThemeChoice held in
 * memory, and the art::Theme that is drawn. Nothing is kept between calls. A choice read from
 * window.ini passes through the same name check as any other name, and chosen_theme asks for the
 * system's look only when the choice leaves it to the system.
 */
#include "frontend/desktop/desktop_theme.h"

#include <ini.h>

#include <cstring>

#include "platform/words.h"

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

// The quotes are part of the match, and the newline after the value has to be stripped first:
// "'prefer-dark'\n" gives 1, while prefer-dark without quotes gives none.
std::optional<std::uint32_t> gnome_color_scheme(std::string_view out) {
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.remove_suffix(1);
    if (out == "'default'") return 0;
    if (out == "'prefer-dark'") return 1;
    if (out == "'prefer-light'") return 2;
    return std::nullopt;
}

art::Theme system_theme(const Appearance& portal, std::optional<std::uint32_t> gnome_scheme) {
    if (portal.contrast == 1u) return art::Theme::high_contrast;
    // GNOME's value counts only when the portal gives none: a portal answer of 0 with GNOME at 1
    // is still light. An empty optional never equals 1u, so with neither known the result is light
    // too.
    const auto scheme = portal.color_scheme ? portal.color_scheme : gnome_scheme;
    return scheme == 1u ? art::Theme::dark : art::Theme::light;
}

art::Theme chosen_theme(const ThemeChoice& choice, const Appearance& portal,
                        std::optional<std::uint32_t> gnome_scheme) {
    return choice.system ? system_theme(portal, gnome_scheme) : choice.theme;
}

std::string_view theme_choice_name(const ThemeChoice& choice) {
    return choice.system ? std::string_view("system") : art::theme_name(choice.theme);
}

ThemeChoice next_theme_choice(const ThemeChoice& choice) {
    if (choice.system) return {false, art::Theme::light};
    switch (choice.theme) {
        case art::Theme::light: return {false, art::Theme::dark};
        case art::Theme::dark: return {false, art::Theme::high_contrast};
        case art::Theme::high_contrast: break;
    }
    // Reached from high contrast; a default ThemeChoice is the system's, which closes the round.
    return {};
}

std::string theme_choice_line(const ThemeChoice& choice) {
    // TRANSLATORS: the names of the looks the app can be drawn in, as the keys sheet (F1) shows the one chosen.
    const char* name = N_("System");
    if (!choice.system) {
        switch (choice.theme) {
            case art::Theme::light: name = N_("Light"); break;
            case art::Theme::dark: name = N_("Dark"); break;
            case art::Theme::high_contrast: name = N_("High contrast"); break;
        }
    }
    // TRANSLATORS: on the keys sheet (F1): the key T goes to the next theme; %s is the theme chosen now.
    return trf("T: theme, now %s", {tr(name)}) + "\r\n";
}

namespace {

int take_theme(void* user, const char* section, const char* name, const char* value) {
    auto& choice = *static_cast<std::optional<ThemeChoice>*>(user);
    ThemeChoice read;
    // Parsed into a separate value, so an unknown name leaves an earlier good one in place; of
    // several good ones the last wins.
    if (std::strcmp(section, "look") == 0 && std::strcmp(name, "theme") == 0 && theme_choice_from_name(value, read))
        choice = read;
    // Nonzero tells inih to go on; 0 would be counted as an error and make read_theme_choice drop
    // the whole text.
    return 1;
}

}  // namespace

std::optional<ThemeChoice> read_theme_choice(const std::string& window_ini) {
    std::optional<ThemeChoice> choice;
    if (ini_parse_string(window_ini.c_str(), take_theme, &choice) != 0) return std::nullopt;
    return choice;
}

std::string theme_choice_text(const ThemeChoice& choice) {
    return "[look]\ntheme=" + std::string(theme_choice_name(choice)) + "\n";
}

}  // namespace trevlo
