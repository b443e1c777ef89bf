#include "frontend/desktop/languages.h"

#include <SDL.h>

#include "frontend/desktop/language_sheet.h"
#include "frontend/desktop/window_place.h"
#include "platform/posix/languages.h"
#include "platform/posix/posix_file_ops.h"
#include "platform/words.h"

namespace trevlo {

namespace {

// The user's own languages, read once: choosing a language sets LANGUAGE
// for gettext, which the environment (and SDL, which reads it) would then
// give back as the user's.
const std::vector<std::string>& users_languages() {
    static const std::vector<std::string> languages = [] {
        std::vector<std::string> out = languages_from_environment();
        if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
            for (const SDL_Locale* l = locales; l->language != nullptr; ++l)
                out.push_back(l->country != nullptr ? std::string(l->language) + "_" + l->country : l->language);
            SDL_free(locales);
        }
        return out;
    }();
    return languages;
}

}  // namespace

std::vector<std::string> desktop_languages(const std::string& chosen) {
    std::vector<std::string> out;
    if (!chosen.empty()) out.push_back(chosen);
    for (const std::string& l : users_languages()) out.push_back(l);
    return out;
}

std::string choose_desktop_language(const std::string& chosen, const std::string& kept) {
    if (!chosen.empty() || kept.empty()) return choose_desktop_language(chosen);
    const std::string dir = own_catalogue_dir();
    bind_catalogues(dir);
    // The kept choice first; the user's own after it, should its catalogue be gone.
    return choose_languages(desktop_languages(kept),
                            [&dir](const std::string& l) { return catalogue_files_sound(dir, l); });
}

std::string kept_window_language() {
    PosixFileOps files;
    std::string text;
    if (files.read_file(window_place_file(), text, window_ini_most_bytes) != ReadResult::ok) return "";
    return read_kept_language(text).value_or("");
}

std::string choose_desktop_language(const std::string& chosen) {
    const std::string dir = own_catalogue_dir();
    bind_catalogues(dir);
    std::vector<std::string> wanted = desktop_languages(chosen);
    // A choice that names no catalogue speaks English, as the user's own would.
    if (!chosen.empty()) wanted.resize(1);
    return choose_languages(wanted, [&dir](const std::string& l) { return catalogue_files_sound(dir, l); });
}

}  // namespace trevlo
