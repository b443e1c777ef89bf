// The words the user reads, from the app's gettext catalogues (text domain
// "trevlo-squats"). Each text is marked where it is written: tr("…") for a
// text, ntr("…", "…", n) for one that says a number n, N_("…") for a table
// entry that is looked up later with tr(). The English in the sources is the
// catalogue's source text, so a process that chooses no language speaks it
// byte for byte.
//
// Placeholders are C's: %d for a whole number, %s for a text, and %1$d,
// %2$s … in a translation that puts them in another order. They are filled
// by fill(), never by printf; a translation whose placeholders do not fit
// the arguments is not used, the English is.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Marks a text for the catalogue without looking it up (static tables).
#define N_(text) text

namespace trevlo {

inline constexpr const char* text_domain = "trevlo-squats";

// The translation of `msgid` in the chosen language, or `msgid` itself.
const char* tr(const char* msgid);
// The translation of a text stored in a table marked with N_().
std::string tr(std::string_view msgid);
// The form of `singular`/`plural` for the number n in the chosen language,
// with its placeholders filled by `args` (by default n itself).
using WordArg = std::variant<std::int64_t, std::string>;
std::string ntr(const char* singular, const char* plural, std::int64_t n);
std::string ntr(const char* singular, const char* plural, std::int64_t n, std::initializer_list<WordArg> args);
// The form of `singular`/`plural` for n, its placeholders left as they are
// (for a caller that fills them itself, as the page's script does).
const char* ntr_form(const char* singular, const char* plural, std::int64_t n);
// The same within a context, for a text whose translation depends on where
// it stands (keyword pntr:1c,2,3).
std::string pntr(const char* context, const char* singular, const char* plural, std::int64_t n);

// Fills the placeholders of `pattern` (%d, %s, %N$d, %N$s, %%) with `args`.
// Nothing when the pattern asks for an argument that is missing or of the
// other kind, or has a directive of another sort.
std::optional<std::string> fill_checked(std::string_view pattern, const std::vector<WordArg>& args);
// The translated pattern filled, or, when its placeholders do not fit, the
// English one.
std::string fill(const char* translated, const char* english, std::initializer_list<WordArg> args);
// tr() and fill() in one: the translation of `msgid` with its placeholders filled.
std::string trf(const char* msgid, std::initializer_list<WordArg> args);

// Line breaks as the app draws them: each "\n" of a text becomes "\r\n".
// The catalogue's texts break lines with "\n" alone, as gettext wants.
std::string crlf(std::string_view text);

// Where the catalogues are looked for: <dir>/LL/LC_MESSAGES/trevlo-squats.mo.
void bind_catalogues(const std::string& dir);
// Chooses the languages, most wanted first ("de_AT", "de", "pt_BR" …); an
// empty list, or one whose catalogues are all missing or damaged, speaks
// English. `sound`, when given, tells whether a language's catalogue files
// are whole (gettext itself reads a cut-short file as far as it goes).
// Returns the language whose catalogue is in use, or "" for English.
std::string choose_languages(const std::vector<std::string>& languages,
                             const std::function<bool(const std::string&)>& sound = {});
// Whether `bytes` are a whole GNU .mo catalogue: its header, tables and every
// string inside the file.
bool mo_file_sound(std::string_view bytes);
// Whether a language name means the sources' English ("en", "en_GB", "C", "POSIX" …).
bool is_english(std::string_view language);
// Whether the texts are the sources' English (no catalogue chosen).
bool speaking_english();
// How many times the language has been chosen in this process: what was
// made from the texts before it moved (pictures, their pixels) is made again.
std::uint64_t language_generation();
// Whether the language in use is written from right to left (Arabic, Hebrew, Persian, Urdu).
bool right_to_left();
// The language whose catalogue is in use, as choose_languages() returned it; "" for English.
const std::string& chosen_language();

}  // namespace trevlo
