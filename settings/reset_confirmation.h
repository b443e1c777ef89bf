// reset_control: the reset confirmation, an overlay of rm_setting: erase
// everything stored and restart, or restart keeping it.
#pragma once

#include "app/controller.h"

namespace trevlo {

class ResetConfirmation final : public Controller {
public:
    ResetConfirmation() : Controller(Screen::reset_control) {}
    bool takes_touches() const override { return true; }
    void on_create() override;
    void on_touch(double x, double y) override;
    void on_draw() override;
};

}  // namespace trevlo
