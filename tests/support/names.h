// What a parameterised case is called, in words, the same in every build:
// a text made into a test name (letters and digits kept, a space an
// underscore, any other sign its name between underscores).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trevlo::test {

inline std::string name_from(std::string_view text) {
    if (text.empty()) return "empty";
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) {
            out += c;
            continue;
        }
        switch (c) {
            case ' ': out += "_"; break;
            case '-': out += "_minus_"; break;
            case '+': out += "_plus_"; break;
            case '.': out += "_dot_"; break;
            case ',': out += "_comma_"; break;
            case '#': out += "_hash_"; break;
            case '_': out += "_underscore_"; break;
            default: {
                static constexpr char hex[] = "0123456789abcdef";
                out += "_x";
                out += hex[u >> 4];
                out += hex[u & 15];
                out += "_";
            }
        }
    }
    return out;
}

inline std::string name_from(std::int64_t n) { return name_from(std::to_string(n)); }

}  // namespace trevlo::test
