// training_control_4: day completion and feedback. Created by the fifth
// confirmed set, it counts and logs the day and schedules the reminder, then
// asks how hard the day was and stores the next day's code.
#pragma once

#include "app/controller.h"

namespace trevlo {

class DayCompletion final : public Controller {
public:
    DayCompletion() : Controller(Screen::training_control_4) {}
    bool takes_touches() const override { return true; }
    void on_create() override;
    void on_touch(double x, double y) override;
    void on_draw() override;
};

}  // namespace trevlo
