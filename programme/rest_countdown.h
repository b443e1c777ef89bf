// training_control_3: the rest countdown between two sets, in whole seconds;
// it can be skipped.
#pragma once

#include <cstdint>

#include "app/controller.h"

namespace trevlo {

class RestCountdown final : public Controller {
public:
    RestCountdown() : Controller(Screen::training_control_3) {}
    bool takes_touches() const override { return true; }
    bool in_workout() const override { return true; }
    void on_create() override;
    void on_timer(int which) override;
    void on_touch(double x, double y) override;
    void on_draw() override;

private:
    // Whether a touch-down at height y takes the continue control.
    bool skips(double x, double y) const;

    std::int64_t timer = 0;
};

}  // namespace trevlo
