// The keyboard's focus over the current screen's controls, the same rule on
// the desktop and on the page: where it starts on a screen, then Tab and the
// arrows move it in reading order, Enter and Space press the control it is on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/controls.h"
#include "app/runtime.h"

namespace trevlo {

// Where the keyboard's focus starts on a screen: its first control that
// neither leaves the app nor erases data; none when every control does one
// or the other (a second, deliberate key reaches them).
std::optional<std::size_t> first_focus(const std::vector<Control>& controls);

class ControlFocus {
public:
    // Takes the controls of the frame just run; on a new screen the focus
    // goes to its first focus (above).
    void follow(const std::vector<Control>& controls, std::uint64_t screen);
    // One control on (1) or back (-1), round from the last to the first;
    // from none, to the first (on) or the last (back).
    void move(int step);
    const Control* focused() const;
    // The touch-down that presses the focused control: at its band's centre.
    std::optional<Touch> press() const;

private:
    std::vector<Control> controls_;
    std::uint64_t screen_ = 0;
    std::optional<std::size_t> index_;
};

}  // namespace trevlo
