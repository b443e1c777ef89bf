/*
 * Tests the scheme in place, then scans the bytes; the unsigned cast lets those from 0x80 up pass.
 */
#include "platform/link_policy.h"

#include <cctype>

namespace trevlo {

bool acceptable_link(std::string_view url) {
    constexpr std::string_view scheme = "https:";
    // A bare "https:" (6 characters) is refused, and url[i] below stays in range.
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    for (const char c : url)
        if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;
    return true;
}

}  // namespace trevlo
