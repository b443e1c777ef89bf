// The language catalogues of the browser build, handed in by the page. The
// build's C library has GNU gettext's calls, reading each catalogue through
// its internal __map_file(); its own __map_file fails every file (and its
// failure looks like a mapping to gettext), so this one stands in for it:
// it finds the bytes the page put for "<dir>/LL/LC_MESSAGES/trevlo-squats.mo".
#pragma once

#include <cstddef>
#include <string>

namespace trevlo {

// The folder the catalogues are bound to in the browser build.
inline constexpr const char* web_catalogue_dir = "/locale";

// Keeps a language's .mo bytes for gettext, when they are a whole catalogue
// (mo_file_sound) and no catalogue of that language was put before (gettext
// keeps the first one it read); false when they are refused.
bool put_catalogue(const std::string& language, std::string bytes);
// Whether a sound catalogue of `language` was put.
bool has_catalogue(const std::string& language);

}  // namespace trevlo

// The C library's own name: the bytes of the file at `path`, with their size, or null.
extern "C" const unsigned char* __map_file(const char* path, std::size_t* size);
