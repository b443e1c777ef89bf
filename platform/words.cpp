// The only file that calls gettext: glibc's on the desktop, the same calls
// in the browser build.
#include "platform/words.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <string>

#ifdef __GLIBC__
// glibc's counter of catalogue changes: a lookup cached before it moved is looked up again.
extern "C" int _nl_msg_cat_cntr;
#endif

namespace trevlo {
namespace {

bool using_english = true;
std::uint64_t generation = 0;
// The language whose catalogue is in use; empty for English.
std::string chosen;

// gettext takes an unsigned long; a negative count picks the form of its size.
unsigned long count_of(std::int64_t n) {
    return n < 0 ? static_cast<unsigned long>(-(n + 1)) + 1 : static_cast<unsigned long>(n);
}

// Makes gettext read the catalogues of `languages` (a LANGUAGE list) afresh,
// or speak the sources' English when it is empty. GNU gettext ignores
// LANGUAGE while the messages locale is "C", and the user's own locale may
// not be generated on the machine, so the messages locale is C.UTF-8, which
// glibc always has, and the languages come from LANGUAGE alone.
void select(const std::string& languages) {
    ++generation;
#ifdef __GLIBC__
    if (languages.empty()) {
        std::setlocale(LC_MESSAGES, "C");
    } else {
        setenv("LANGUAGE", languages.c_str(), 1);
        if (!std::setlocale(LC_MESSAGES, "C.UTF-8")) std::setlocale(LC_MESSAGES, "");
    }
    ++_nl_msg_cat_cntr;
#else
    // musl's gettext (the browser build's C library) reads the messages
    // locale's name alone, as a language ("de_AT", then "de"), and takes any name.
    std::setlocale(LC_MESSAGES, languages.empty() ? "C" : languages.c_str());
#endif
}

// The catalogue's header when one was found and loaded.
bool loaded() {
    const char* header = dgettext(text_domain, "");
    return header != nullptr && *header != '\0';
}

}  // namespace

bool is_english(std::string_view language) {
    return language == "C" || language == "POSIX" || language == "en" || language.starts_with("en_") ||
           language.starts_with("en.") || language.starts_with("en@") || language.starts_with("C.");
}

const char* tr(const char* msgid) { return dgettext(text_domain, msgid); }

std::string tr(std::string_view msgid) { return tr(std::string(msgid).c_str()); }

std::string ntr(const char* singular, const char* plural, std::int64_t n) { return ntr(singular, plural, n, {n}); }

std::string ntr(const char* singular, const char* plural, std::int64_t n, std::initializer_list<WordArg> args) {
    return fill(dngettext(text_domain, singular, plural, count_of(n)), n == 1 ? singular : plural, args);
}

const char* ntr_form(const char* singular, const char* plural, std::int64_t n) {
    return dngettext(text_domain, singular, plural, count_of(n));
}

std::string pntr(const char* context, const char* singular, const char* plural, std::int64_t n) {
    const std::string key = std::string(context) + '\004' + singular;
    const char* found = dngettext(text_domain, key.c_str(), plural, count_of(n));
    const char* english = n == 1 ? singular : plural;
    const bool untranslated = found == key.c_str() || std::string_view(found) == key || found == plural;
    return fill(untranslated ? english : found, english, {n});
}

std::optional<std::string> fill_checked(std::string_view pattern, const std::vector<WordArg>& args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        if (++i == pattern.size()) return std::nullopt;
        if (pattern[i] == '%') {
            out += '%';
            continue;
        }
        std::size_t index = next++;
        std::size_t digits = i;
        while (digits < pattern.size() && pattern[digits] >= '0' && pattern[digits] <= '9') ++digits;
        if (digits > i && digits < pattern.size() && pattern[digits] == '$') {
            const std::string_view number = pattern.substr(i, digits - i);
            if (number.size() > 2 || number == "0" || number == "00") return std::nullopt;
            index = static_cast<std::size_t>(std::stoi(std::string(number))) - 1;
            i = digits + 1;
            if (i == pattern.size()) return std::nullopt;
        }
        if (index >= args.size()) return std::nullopt;
        const WordArg& arg = args[index];
        if (pattern[i] == 'd' || pattern[i] == 'i') {
            if (!std::holds_alternative<std::int64_t>(arg)) return std::nullopt;
            out += std::to_string(std::get<std::int64_t>(arg));
        } else if (pattern[i] == 's') {
            if (!std::holds_alternative<std::string>(arg)) return std::nullopt;
            out += std::get<std::string>(arg);
        } else {
            return std::nullopt;
        }
    }
    return out;
}

std::string fill(const char* translated, const char* english, std::initializer_list<WordArg> args) {
    const std::vector<WordArg> list(args);
    if (auto done = fill_checked(translated, list)) return *std::move(done);
    return fill_checked(english, list).value_or(english);
}

std::string trf(const char* msgid, std::initializer_list<WordArg> args) { return fill(tr(msgid), msgid, args); }

std::string crlf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

bool speaking_english() { return using_english; }

std::uint64_t language_generation() { return generation; }
const std::string& chosen_language() { return chosen; }

bool right_to_left() {
    const std::string_view base = std::string_view(chosen).substr(0, chosen.find_first_of("_-.@"));
    return base == "ar" || base == "fa" || base == "he" || base == "ur";
}

void bind_catalogues(const std::string& dir) {
    // No folder: the system's own.
    if (!dir.empty()) bindtextdomain(text_domain, dir.c_str());
    bind_textdomain_codeset(text_domain, "UTF-8");
}

bool mo_file_sound(std::string_view bytes) {
    if (bytes.size() < 28) return false;
    const auto byte = [&bytes](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]));
    };
    const std::uint32_t magic = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    const bool little = magic == 0x950412deU;
    if (!little && magic != 0xde120495U) return false;
    const auto word = [&](std::uint64_t at) -> std::optional<std::uint64_t> {
        if (at + 4 > bytes.size()) return std::nullopt;
        const auto a = static_cast<std::size_t>(at);
        return little ? byte(a) | byte(a + 1) << 8 | byte(a + 2) << 16 | byte(a + 3) << 24
                      : byte(a + 3) | byte(a + 2) << 8 | byte(a + 1) << 16 | byte(a) << 24;
    };
    const std::uint64_t revision = *word(4);
    if ((revision >> 16) > 1) return false;
    const std::uint64_t count = *word(8);
    const std::uint64_t originals = *word(12);
    const std::uint64_t translations = *word(16);
    const std::uint64_t hash_size = *word(20);
    const std::uint64_t hash_at = *word(24);
    const std::uint64_t size = bytes.size();
    if (originals + count * 8 > size || translations + count * 8 > size) return false;
    if (hash_size > 0 && hash_at + hash_size * 4 > size) return false;
    for (std::uint64_t i = 0; i < count; ++i)
        for (const std::uint64_t table : {originals, translations}) {
            const std::uint64_t length = *word(table + i * 8);
            const std::uint64_t at = *word(table + i * 8 + 4);
            // Each string ends with a NUL inside the file.
            if (at + length >= size || bytes[static_cast<std::size_t>(at + length)] != '\0') return false;
        }
    return true;
}

std::string choose_languages(const std::vector<std::string>& languages,
                             const std::function<bool(const std::string&)>& sound) {
    for (const std::string& language : languages) {
        if (is_english(language)) break;
        // One name only: a list inside, or a path, is not a language.
        if (language.empty() || language.find_first_of(":/") != std::string::npos) continue;
        if (sound && !sound(language)) continue;
        select(language);
        if (loaded()) {
            using_english = false;
            chosen = language;
            return language;
        }
    }
    select("");
    using_english = true;
    chosen.clear();
    return "";
}

}  // namespace trevlo
