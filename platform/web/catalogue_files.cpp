/*
 * Keeps message catalogues in memory and answers gettext's file requests from them. put_catalogue
 * admits the bytes under a language, and __map_file compares the wanted path with the one built
 * for each kept language. A path that matches none gets null.
 */
#include "platform/web/catalogue_files.h"

#include <map>
#include <memory>
#include <string_view>

#include "platform/words.h"

namespace trevlo {
namespace {

// Each language's catalogue, kept for the page's life: gettext holds on to
// what it mapped.
std::map<std::string, std::unique_ptr<const std::string>>& catalogues() {
    static std::map<std::string, std::unique_ptr<const std::string>> kept;
    return kept;
}

std::string catalogue_path(const std::string& language) {
    return std::string(web_catalogue_dir) + "/" + language + "/LC_MESSAGES/" + text_domain + ".mo";
}

}  // namespace

bool put_catalogue(const std::string& language, std::string bytes) {
    // The language becomes one folder of the path, so a '/' would add another level.
    if (language.empty() || language.find_first_of("/:") != std::string::npos) return false;
    if (catalogues().contains(language) || !mo_file_sound(bytes)) return false;
    // No entry is erased or replaced, so pointers that __map_file hands out stay valid.
    catalogues().emplace(language, std::make_unique<const std::string>(std::move(bytes)));
    return true;
}

bool has_catalogue(const std::string& language) { return catalogues().contains(language); }

}  // namespace trevlo

extern "C" const unsigned char* __map_file(const char* path, std::size_t* size) {
    if (path == nullptr || size == nullptr) return nullptr;
    for (const auto& [language, bytes] : trevlo::catalogues()) {
        if (trevlo::catalogue_path(language) != path) continue;
        *size = bytes->size();
        return reinterpret_cast<const unsigned char*>(bytes->data());
    }
    return nullptr;
}
