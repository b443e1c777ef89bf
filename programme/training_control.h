// The training overview, screen of rm_training: today's level, progress and
// sets, the start of the day and, until it is answered once, the first-run
// fitness question.
#pragma once

#include <cstdint>
#include <optional>

#include "app/controller.h"
#include "programme/programme_table.h"

namespace trevlo {

// The code a confirmed first-run answer starts the programme on: 111 up to
// 10, 112 from 11 to 29, 113 from 30 on.
Code starting_code(std::int64_t answer);

class TrainingControl final : public Controller {
public:
    TrainingControl() : Controller("training_control") {}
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
