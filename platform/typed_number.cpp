/*
 * Strips blanks and one sign, checks the digits, then reads the magnitude as unsigned and clamps
 * it.
 */
#include "platform/typed_number.h"

#include <charconv>
#include <limits>

namespace trevlo {

std::optional<std::int64_t> parse_typed_integer(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A sign alone is no number.
    if (text.empty()) return std::nullopt;
    // A second sign or an inner blank ends here, so from_chars meets digits only.
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The lowest 64-bit number also comes this way: its magnitude is one above `most`, and the
    // clamped result is its exact value.
    if (ec == std::errc::result_out_of_range || end != text.data() + text.size() || magnitude > most)
        return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    const auto value = static_cast<std::int64_t>(magnitude);
    return negative ? -value : value;
}

}  // namespace trevlo
