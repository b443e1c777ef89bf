// The reset confirmation, an overlay of rm_setting: erase everything stored
// and restart, or restart keeping it.
#pragma once

#include "app/controller.h"

namespace trevlo {

class ResetControl final : public Controller {
public:
    ResetControl() : Controller("reset_control") {}
    bool takes_touches() const override { return true; }
    void on_create() override;
    void on_timer(int which) override;
    void on_touch(double x, double y) override;
    void on_draw() override;

private:
    int con = 0;
};

}  // namespace trevlo
