// training_control: the training overview, screen of rm_training: today's
// level, progress and sets, the start of the day and, until it is answered
// once, the first-run fitness question.
#pragma once

#include <optional>

#include "app/controller.h"

namespace trevlo {

class TrainingOverview final : public Controller {
public:
    TrainingOverview() : Controller(Screen::training_control) {}
    bool takes_touches() const override { return true; }
    void on_create() override;
    void on_step() override;
    void on_touch(double x, double y) override;
    void on_draw() override;
    void on_dialog(const DialogAnswer& answer) override;

private:
    std::optional<int> msg;
};

}  // namespace trevlo
