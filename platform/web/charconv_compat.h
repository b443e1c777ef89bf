// Floating-point std::from_chars and std::to_chars for standard libraries that
// lack them (the libc++ of Debian's emscripten), so the shared code builds
// unchanged. Force-included by the browser build only when they are missing.
// from_chars takes the general format: no leading blanks or '+', no hex.
// to_chars writes the shortest text that reads back as the same value.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format /*fmt*/ = chars_format::general) {
    // The longest text of a double worth reading, with room for a long exponent.
    char buf[400];
    const char* p = first;
    if (p < last && *p == '-') ++p;
    const char* digits = p;
    while (p < last && ((*p >= '0' && *p <= '9') || *p == '.')) ++p;
    const bool has_mantissa = p > digits && !(p == digits + 1 && *digits == '.');
    if (has_mantissa && p < last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e < last && (*e == '+' || *e == '-')) ++e;
        if (e < last && *e >= '0' && *e <= '9') {
            while (e < last && *e >= '0' && *e <= '9') ++e;
            p = e;
        }
    }
    std::size_t n = 0;
    if (has_mantissa) {
        n = static_cast<std::size_t>(p - first);
    } else {
        // inf, infinity, nan, nan(...), case-insensitive.
        const std::size_t rest = static_cast<std::size_t>(last - digits);
        const auto starts = [&](const char* word) {
            const std::size_t len = std::strlen(word);
            if (rest < len) return false;
            for (std::size_t i = 0; i < len; ++i)
                if ((digits[i] | 0x20) != word[i]) return false;
            return true;
        };
        std::size_t len = 0;
        if (starts("infinity"))
            len = 8;
        else if (starts("inf"))
            len = 3;
        else if (starts("nan"))
            len = 3;
        if (len == 0) return {first, errc::invalid_argument};
        n = static_cast<std::size_t>(digits - first) + len;
    }
    if (n >= sizeof buf) return {first, errc::result_out_of_range};
    std::memcpy(buf, first, n);
    buf[n] = '\0';
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(buf, &end);
    const char* stop = first + (end - buf);
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc{}};
}

inline to_chars_result to_chars(char* first, char* last, double value) {
    char buf[64];
    int len = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        len = std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::isnan(value) || std::isinf(value) || std::strtod(buf, nullptr) == value) break;
    }
    if (len < 0 || last - first < len) return {last, errc::value_too_large};
    std::memcpy(first, buf, static_cast<std::size_t>(len));
    return {first + len, errc{}};
}

}  // namespace std
