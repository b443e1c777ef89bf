// The set prompt: the squats of the set under way, confirmed with one tap.
#pragma once

#include "app/controller.h"

namespace trevlo {

class TrainingControl2 final : public Controller {
public:
    TrainingControl2() : Controller("training_control_2") {}
    bool takes_touches() const override { return true; }
    void on_create() override;
    void on_timer(int which) override;
    void on_touch(double x, double y) override;
    void on_draw() override;

private:
    int Done = 0;
    int checked = 0;
};

}  // namespace trevlo
