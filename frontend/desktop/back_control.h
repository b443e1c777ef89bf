// The way back of a screen, for the window's back keys (Esc, Alt+Left): the
// control that returns from where the user is, as a small desktop app's
// back key does.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "app/controls.h"

namespace trevlo {

// The words of the controls that go back, the nearest way back first: one
// page back, then leaving what was asked, then the main menu.
inline constexpr std::string_view back_control_names[] = {"Previous", "Cancel", "Main Menu"};

// The position in `controls` of the screen's way back, or none when it has
// none (a set under way, the main menu itself).
std::optional<std::size_t> back_control(const std::vector<Control>& controls);

}  // namespace trevlo
