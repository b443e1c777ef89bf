// A line parser for INI text with the rules of inih's defaults: [section]
// headers, name=value or name:value, blanks stripped, ';' and '#' comments at
// the start of a line, ';' comments after a blank, indented lines continuing
// the previous value, a UTF-8 byte-order mark skipped, 200-byte lines, section
// names cut to 49 bytes, parsing carried on past a bad line.
#include "platform/web/inih/ini.h"

#include <cctype>
#include <cstring>

namespace {

constexpr int max_line = 200;
constexpr std::size_t max_section = 50;
constexpr std::size_t max_name = 50;

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

char* rstrip(char* s) {
    char* p = s + std::strlen(s);
    while (p > s && is_space(*--p)) *p = '\0';
    return s;
}

char* lskip(char* s) {
    while (*s != '\0' && is_space(*s)) ++s;
    return s;
}

// The first of `chars` (or, with none given, the end), stopping early at an
// inline comment: a ';' that follows a blank.
char* find_chars_or_comment(char* s, const char* chars) {
    bool was_space = false;
    while (*s != '\0' && (chars == nullptr || std::strchr(chars, *s) == nullptr) && !(was_space && *s == ';')) {
        was_space = is_space(*s);
        ++s;
    }
    return s;
}

void copy_cut(char* dest, const char* src, std::size_t size) {
    std::strncpy(dest, src, size - 1);
    dest[size - 1] = '\0';
}

}  // namespace

extern "C" int ini_parse_stream(ini_reader reader, void* stream, ini_handler handler, void* user) {
    char line[max_line];
    char section[max_section] = "";
    char prev_name[max_name] = "";
    int lineno = 0;
    int error = 0;

    while (reader(line, max_line, stream) != nullptr) {
        ++lineno;
        char* start = line;
        if (lineno == 1 && static_cast<unsigned char>(start[0]) == 0xEF &&
            static_cast<unsigned char>(start[1]) == 0xBB && static_cast<unsigned char>(start[2]) == 0xBF)
            start += 3;
        start = lskip(rstrip(start));

        if (*start == ';' || *start == '#' || *start == '\0') {
            // A comment or a blank line.
        } else if (prev_name[0] != '\0' && start > line) {
            if (handler(user, section, prev_name, start) == 0 && error == 0) error = lineno;
        } else if (*start == '[') {
            char* end = find_chars_or_comment(start + 1, "]");
            if (*end == ']') {
                *end = '\0';
                copy_cut(section, start + 1, sizeof section);
                prev_name[0] = '\0';
            } else if (error == 0) {
                error = lineno;
            }
        } else {
            char* end = find_chars_or_comment(start, "=:");
            if (*end == '=' || *end == ':') {
                *end = '\0';
                char* name = rstrip(start);
                char* value = end + 1;
                end = find_chars_or_comment(value, nullptr);
                if (*end != '\0') *end = '\0';
                value = lskip(value);
                rstrip(value);
                copy_cut(prev_name, name, sizeof prev_name);
                if (handler(user, section, name, value) == 0 && error == 0) error = lineno;
            } else if (error == 0) {
                error = lineno;
            }
        }
    }
    return error;
}
