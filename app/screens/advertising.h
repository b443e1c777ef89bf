// oControl: advertising, one banner and one interstitial shown as soon as it
// is loaded.
// Created once at launch and kept alive across room switches and restarts,
// so neither adds a second banner or shows a second interstitial.
#pragma once

#include "app/controller.h"

namespace trevlo {

class Advertising final : public Controller {
public:
    Advertising() : Controller(Screen::oControl) {}
    bool persistent() const override { return true; }
    void on_create() override;
    void on_step() override;
};

}  // namespace trevlo
