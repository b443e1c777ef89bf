// The main menu, screen of rm_start.
#pragma once

#include "app/controller.h"

namespace trevlo {

// Its kind string is what Runtime's find, count and end_all match on, and MainMenu carries the
// same one, so they treat both alike.
class StartControl final : public Controller {
public:
    StartControl() : Controller("start_control") {}
    bool takes_touches() const override { return true; }
    void on_create() override;
    void on_timer(int which) override;
    void on_touch(double x, double y) override;
    void on_draw() override;

private:
    int con = 0;
};

}  // namespace trevlo
