/*
 * Both rules answer with positions in the caller's list and change nothing in it, so the positions
 * hold only until that list changes.
 */
#include "platform/reminder_policy.h"

#include <algorithm>

namespace trevlo {

std::vector<std::size_t> due_oldest_first(const std::vector<double>& at, double now, std::size_t most) {
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < at.size(); ++i)
        if (at[i] <= now) due.push_back(i);
    // Sorted before the cut, so that the oldest stay; equal times keep their order in at.
    std::stable_sort(due.begin(), due.end(), [&at](std::size_t a, std::size_t b) { return at[a] < at[b]; });
    if (due.size() > most) due.resize(most);
    return due;
}

std::vector<std::size_t> replaced_by_new(const std::vector<KeptReminder>& kept, double now, std::string_view payload) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i].at > now && kept[i].payload == payload) out.push_back(i);
    return out;
}

}  // namespace trevlo
