/*
 * Looks up the script, face and line spacing of a language, and cuts text into runs by script.
 * UTF-8 is first decoded to code points with `utf32`, since `script_runs` classifies one code
 * point at a time through `script_of`. The run bounds are therefore code point indices, and the
 * `starts` list of `utf32` maps them back to bytes.
 */
#include "frontend/shared/scripts.h"

#include <array>

#include "platform/words.h"

namespace trevlo {

namespace {

// `language_script` takes the Chinese entry by its index, 3, so keep it there when adding rows.
// Rows without a last value keep a line spacing of 1.
constexpr std::array<LanguageScript, 4> scripts{{
    {"ar", Script::arabic, "Arab", true, "Noto Sans Arabic", "ar", "fonts-noto-core", 1.15},
    {"hi", Script::devanagari, "Deva", false, "Noto Sans Devanagari", "hi", "fonts-noto-core"},
    {"ja", Script::han, "Hani", false, "Noto Sans CJK JP", "ja", "fonts-noto-cjk"},
    {"zh_CN", Script::han, "Hani", false, "Noto Sans CJK SC", "zh-cn", "fonts-noto-cjk"},
}};

bool in(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

}  // namespace

const LanguageScript* language_script(std::string_view language) {
    // The language itself, without its country, encoding or variant.
    const std::string_view base = language.substr(0, language.find_first_of("_-.@"));
    // The cut at "_" leaves "zh", which can't match the table's "zh_CN", so every Chinese variant
    // is sent to that entry here.
    if (base == "zh") return &scripts[3];
    for (const LanguageScript& s : scripts)
        if (s.language == base) return &s;
    return nullptr;
}

const LanguageScript* text_script() {
    const std::string& l = chosen_language();
    return l.empty() ? nullptr : language_script(l);
}

bool text_right_to_left() { return right_to_left(); }

double text_line_spacing() {
    const LanguageScript* s = text_script();
    return s != nullptr ? s->line_spacing : 1;
}

Script script_of(char32_t c) {
    if (in(c, 0x0600, 0x06FF) || in(c, 0x0750, 0x077F) || in(c, 0x08A0, 0x08FF) || in(c, 0xFB50, 0xFDFF) ||
        in(c, 0xFE70, 0xFEFF)) {
        // The Arabic digits and punctuation are the script's own; U+060C the comma.
        return Script::arabic;
    }
    if (in(c, 0x0900, 0x097F) || in(c, 0xA8E0, 0xA8FF)) {
        // The danda and double danda are shared by the Indian scripts, drawn by this face.
        return Script::devanagari;
    }
    // Kana and ideographs share one script, so Japanese mixing them stays in one run.
    if (in(c, 0x2E80, 0x2FDF) || in(c, 0x3000, 0x303F) || in(c, 0x3040, 0x30FF) || in(c, 0x31F0, 0x31FF) ||
        in(c, 0x3400, 0x4DBF) || in(c, 0x4E00, 0x9FFF) || in(c, 0xF900, 0xFAFF) || in(c, 0xFF00, 0xFFEF) ||
        in(c, 0x20000, 0x3FFFF))
        return Script::han;
    // Greek and Cyrillic count as latin too.
    if (in(c, 'A', 'Z') || in(c, 'a', 'z') || in(c, 0x00C0, 0x024F) || in(c, 0x0370, 0x052F) || in(c, 0x1E00, 0x1EFF))
        return Script::latin;
    return Script::common;
}

std::string_view script_tag(Script s) {
    switch (s) {
        case Script::latin: return "Latn";
        case Script::arabic: return "Arab";
        case Script::devanagari: return "Deva";
        case Script::han: return "Hani";
        case Script::common: break;
    }
    return "Zyyy";
}

std::u32string utf32(std::string_view s, std::vector<std::size_t>* starts) {
    std::u32string out;
    out.reserve(s.size());
    if (starts != nullptr) starts->clear();
    std::size_t i = 0;
    while (i < s.size()) {
        if (starts != nullptr) starts->push_back(i);
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte gives 0, which is broken.
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1FU) : n == 3 ? (b & 0x0FU) : (b & 0x07U);
        // Checked before the loop reads on, so a sequence cut off by the end is never read past
        // it.
        bool whole = n > 0 && i + n <= s.size();
        for (std::size_t k = 1; whole && k < n; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + k]);
            whole = (cont >> 6) == 0x2;
            // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, U+00E9.
            c = (c << 6) | (cont & 0x3FU);
        }
        // Overlong forms, surrogates and values past U+10FFFF are broken too.
        if (whole && ((n == 2 && c < 0x80) || (n == 3 && c < 0x800) || (n == 4 && c < 0x10000) || c > 0x10FFFF ||
                      in(c, 0xD800, 0xDFFF)))
            whole = false;
        out.push_back(whole ? c : U'\uFFFD');
        // A broken sequence skips only one byte, so good text after it survives: E2 82 41 reads as
        // U+FFFD, U+FFFD, "A".
        i += whole ? n : 1;
    }
    return out;
}

std::string utf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Runs are half-open and cover the text without gaps; "12 ab 世" gives latin 0 to 6 and han 6 to 7.
// Empty text gives none.
std::vector<ScriptRun> script_runs(std::u32string_view text) {
    std::vector<ScriptRun> runs;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Script s = script_of(text[i]);
        if (!runs.empty() && (s == Script::common || s == runs.back().script)) {
            runs.back().end = i + 1;
            continue;
        }
        // A line that starts with common characters gives them to its first script.
        if (runs.size() == 1 && runs.back().script == Script::common) {
            // Only the first run can be common, because later common characters join the run
            // before them.
            runs.back().end = i + 1;
            runs.back().script = s;
            continue;
        }
        runs.push_back(ScriptRun{i, i + 1, s});
    }
    return runs;
}

}  // namespace trevlo
