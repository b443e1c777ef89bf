// The way back of a screen, for the window's back keys (Esc, Alt+Left): the
// control that returns from where the user is, as a small desktop app's
// back key does.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "app/controls.h"
#include "platform/words.h"

namespace trevlo {

// The words of the controls that go back (as the screens name them, before
// translation), the nearest way back first: one page back, then leaving
// what was asked, then the main menu.
inline constexpr std::string_view back_control_names[] = {N_("Previous"), N_("Cancel"), N_("Main Menu")};

// The position in `controls` (named in the language in use) of the
// screen's way back, or none when it has none (a set under way, the main
// menu itself).
std::optional<std::size_t> back_control(const std::vector<Control>& controls);

}  // namespace trevlo
