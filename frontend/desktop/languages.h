// The window's language: the one given with --lang, else the user's own.
#pragma once

#include <string>
#include <vector>

namespace trevlo {

// The languages to try, most wanted first: `chosen` (--lang), the
// environment's, then SDL's preferred locales.
std::vector<std::string> desktop_languages(const std::string& chosen);
// Binds the catalogues found beside the program and chooses the first
// language of desktop_languages() that has one; with `chosen` only that one.
// Returns the language in use, "" for English.
std::string choose_desktop_language(const std::string& chosen);

}  // namespace trevlo
