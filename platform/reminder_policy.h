// Which reminders a front end keeps and shows, on every front end: a
// reminder scheduled anew takes the place of the one still waiting for the
// same thing, so that several training days on one date leave one reminder;
// however many are due (a store edited by hand may hold thousands), the
// oldest few are shown at a time and the rest wait for a later look.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace trevlo {

inline constexpr std::size_t most_reminders_shown_at_once = 4;

// The reminders due at `now` to show now, as positions in `at` (their fire
// times): oldest first, at most `most`.
std::vector<std::size_t> due_oldest_first(const std::vector<double>& at, double now,
                                          std::size_t most = most_reminders_shown_at_once);

// A reminder kept, as the rule of replacement sees it.
struct KeptReminder {
    double at = 0;
    std::string_view payload;
};

// The reminders that one scheduled at `now` with `payload` replaces, as
// positions in `kept`: those of the same payload not yet due at `now` (one
// due is left to be shown). The new one is then kept in their place.
std::vector<std::size_t> replaced_by_new(const std::vector<KeptReminder>& kept, double now, std::string_view payload);

}  // namespace trevlo
