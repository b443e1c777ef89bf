/*
 * Keeps a copy of the controls last followed and an optional index into it, from which moving,
 * looking up and pressing all work, so follow has to run first.
 */
#include "frontend/shared/control_focus.h"

namespace trevlo {

std::optional<std::size_t> first_focus(const std::vector<Control>& controls) {
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (!controls[i].away) return i;
    return std::nullopt;
}

void ControlFocus::follow(const std::vector<Control>& controls, std::uint64_t screen) {
    const bool fresh = screen != screen_;
    screen_ = screen;
    if (controls != controls_) controls_ = controls;
    // On an unchanged screen a focus of none stays none; an index past the end starts over.
    if (fresh || (index_ && *index_ >= controls_.size())) index_ = first_focus(controls_);
}

void ControlFocus::move(int step) {
    const auto n = static_cast<std::int64_t>(controls_.size());
    if (n == 0 || step == 0) return;
    if (!index_) {
        index_ = step > 0 ? 0 : static_cast<std::size_t>(n - 1);
        return;
    }
    // Adding n keeps the sum from going negative: index 0, step -1 and n 3 give 2.
    const std::int64_t at = (static_cast<std::int64_t>(*index_) + step % n + n) % n;
    index_ = static_cast<std::size_t>(at);
}

const Control* ControlFocus::focused() const {
    return index_ && *index_ < controls_.size() ? &controls_[*index_] : nullptr;
}

std::optional<Touch> ControlFocus::press() const {
    const Control* c = focused();
    if (c == nullptr) return std::nullopt;
    return Touch{c->band.centre_x(), c->band.centre_y()};
}

}  // namespace trevlo
