/*
 * Keeps a copy of the latest controls and an index into it; until follow() supplies some, move()
 * and press() do nothing.
 */
#include "frontend/desktop/control_focus.h"

namespace trevlo {

void ControlFocus::follow(const std::vector<Control>& controls, std::uint64_t screen) {
    if (screen != screen_) index_ = 0;
    screen_ = screen;
    if (controls != controls_) controls_ = controls;
    if (index_ >= controls_.size()) index_ = 0;
}

void ControlFocus::move(int step) {
    const auto n = static_cast<std::int64_t>(controls_.size());
    if (n == 0) return;
    // step % n is above -n, so adding n keeps the sum from going negative: from 0 of 3, -1 gives
    // 2.
    const std::int64_t at = (static_cast<std::int64_t>(index_) + step % n + n) % n;
    index_ = static_cast<std::size_t>(at);
}

const Control* ControlFocus::focused() const { return index_ < controls_.size() ? &controls_[index_] : nullptr; }

std::optional<Touch> ControlFocus::press() const {
    const Control* c = focused();
    if (c == nullptr) return std::nullopt;
    return Touch{c->band.centre_x(), c->band.centre_y()};
}

}  // namespace trevlo
