#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace trevlo {

// A whole number as a user types it: optional blanks, an optional sign and
// digits. Beyond the range of 64-bit integers it is held at the nearest one.
// Nothing for any other text.
std::optional<std::int64_t> parse_typed_integer(std::string_view text);

}  // namespace trevlo
