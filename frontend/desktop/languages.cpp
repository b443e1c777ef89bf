#include "frontend/desktop/languages.h"

#include <SDL.h>

#include "platform/posix/languages.h"
#include "platform/words.h"

namespace trevlo {

std::vector<std::string> desktop_languages(const std::string& chosen) {
    std::vector<std::string> out;
    if (!chosen.empty()) out.push_back(chosen);
    for (std::string& l : languages_from_environment()) out.push_back(std::move(l));
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (const SDL_Locale* l = locales; l->language != nullptr; ++l)
            out.push_back(l->country != nullptr ? std::string(l->language) + "_" + l->country : l->language);
        SDL_free(locales);
    }
    return out;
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
