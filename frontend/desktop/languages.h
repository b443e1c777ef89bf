// The window's language: the one given with --lang, else the user's own.
#pragma once

#include <string>
#include <vector>

namespace trevlo {

// The languages to try, most wanted first: `chosen` (--lang), the
// environment's, then SDL's preferred locales (these two as they were at
// the first call, before the app chose any).
std::vector<std::string> desktop_languages(const std::string& chosen);
// Binds the catalogues found beside the program and chooses the first
// language of desktop_languages() that has one; with `chosen` only that one.
// Returns the language in use, "" for English.
std::string choose_desktop_language(const std::string& chosen);
// Without `chosen`, the language kept from the F1 sheet (`kept`) when it has
// a catalogue, else the user's own as above.
std::string choose_desktop_language(const std::string& chosen, const std::string& kept);
// The F1 sheet's choice kept in the window's memory file: "" for none, or
// for one not offered or unreadable.
std::string kept_window_language();

}  // namespace trevlo
