// training_control_2: the set prompt, the squats of the set under way,
// confirmed with one tap.
#pragma once

#include "app/controller.h"

namespace trevlo {

class SetPrompt final : public Controller {
public:
    SetPrompt() : Controller(Screen::training_control_2) {}
    bool takes_touches() const override { return true; }
    bool in_workout() const override { return true; }
    void on_create() override;
    void on_touch(double x, double y) override;
    void on_draw() override;

private:
    int checked = 0;
};

}  // namespace trevlo
