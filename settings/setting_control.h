/*
 * Declares a touch-taking controller of kind setting_control that reacts to touches and draws,
 * leaving on_create to Controller.
 */
#pragma once

#include "app/controller.h"

namespace trevlo {

class SettingControl final : public Controller {
public:
    SettingControl() : Controller("setting_control") {}
    bool takes_touches() const override { return true; }
    void on_touch(double x, double y) override;
    void on_draw() override;
};

}  // namespace trevlo
