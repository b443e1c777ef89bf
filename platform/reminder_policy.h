// How many due reminders a front end shows at a time, on every front end:
// however many are due (a store edited by hand may hold thousands), the rest
// wait for a later look.
#pragma once

#include <cstddef>

namespace trevlo {

inline constexpr std::size_t most_reminders_shown_at_once = 4;

}  // namespace trevlo
