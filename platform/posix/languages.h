// Where this machine keeps the app's catalogues and which languages its user
// asks for.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace trevlo {

// The folders that may hold the catalogues of the program at `exe`: beside it
// in the build folder (locale/), then in its install prefix
// (../share/locale, also under ~/.local).
std::vector<std::string> catalogue_dirs_for(const std::string& exe);
// The first of those that exists, for this process (/proc/self/exe); "" when none.
std::string own_catalogue_dir();

// Whether every catalogue file that gettext may read for `language` under
// `dir` (de_AT.UTF-8@euro, de_AT, de …) is whole; missing ones are no fault.
bool catalogue_files_sound(const std::string& dir, const std::string& language);

// The user's languages, most wanted first: LANGUAGE's list, then the first set
// of LC_ALL, LC_MESSAGES and LANG. `env` reads a variable ("" when unset).
std::vector<std::string> languages_from_environment(const std::function<std::string(const char*)>& env);
std::vector<std::string> languages_from_environment();

}  // namespace trevlo
