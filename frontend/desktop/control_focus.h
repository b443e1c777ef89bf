// The keyboard's focus over the current screen's controls: Tab and the arrows
// move it in reading order, Enter and Space press the control it is on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/controls.h"
#include "app/runtime.h"

namespace trevlo {

class ControlFocus {
public:
    // Takes the controls of the frame just run; on a new screen the focus
    // goes to its first control that neither leaves the app nor erases data.
    void follow(const std::vector<Control>& controls, std::uint64_t screen);
    // One control on (1) or back (-1), round from the last to the first.
    void move(int step);
    const Control* focused() const;
    // The touch-down that presses the focused control: at its band's centre.
    std::optional<Touch> press() const;

private:
    std::vector<Control> controls_;
    std::uint64_t screen_ = 0;
    std::size_t index_ = 0;
};

}  // namespace trevlo
