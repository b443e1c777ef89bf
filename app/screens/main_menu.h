// start_control: the main menu, screen of rm_start.
#pragma once

#include "app/controller.h"

namespace trevlo {

class MainMenu final : public Controller {
public:
    MainMenu() : Controller(Screen::start_control) {}
    bool takes_touches() const override { return true; }
    void on_create() override;
    void on_touch(double x, double y) override;
    void on_draw() override;
};

}  // namespace trevlo
