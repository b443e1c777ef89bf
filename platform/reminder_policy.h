// Which due reminders a front end shows, on every front end: however many
// are due (a store edited by hand may hold thousands), the oldest few are
// shown at a time and the rest wait for a later look.
#pragma once

#include <cstddef>
#include <vector>

namespace trevlo {

inline constexpr std::size_t most_reminders_shown_at_once = 4;

// The reminders due at `now` to show now, as positions in `at` (their fire
// times): oldest first, at most `most`.
std::vector<std::size_t> due_oldest_first(const std::vector<double>& at, double now,
                                          std::size_t most = most_reminders_shown_at_once);

}  // namespace trevlo
