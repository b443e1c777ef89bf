// setting_control: the settings screen of rm_setting: the difficulty and level
// digits of the progress code by hand, the way back to the main menu and the
// way to the reset confirmation.
#pragma once

#include "app/controller.h"

namespace trevlo {

class SettingsScreen final : public Controller {
public:
    SettingsScreen() : Controller(Screen::setting_control) {}
    bool takes_touches() const override { return true; }
    void on_create() override;
    void on_touch(double x, double y) override;
    void on_draw() override;

private:
    void store_code(std::int64_t code);
};

}  // namespace trevlo
