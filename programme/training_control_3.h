// The rest countdown between two sets, in whole seconds; it can be skipped.
#pragma once

#include <cstdint>

#include "app/controller.h"
#include "programme/programme_table.h"

namespace trevlo {

// The rest before the next set: the programme's rest for `code`, or 60
// seconds, the rest of a first training day, for a code outside the table.
int rest_length(Code code);

class TrainingControl3 final : public Controller {
public:
    TrainingControl3() : Controller("training_control_3") {}
    bool takes_touches() const override { return true; }
    void on_create() override;
    void on_timer(int which) override;
    void on_touch(double x, double y) override;
    void on_draw() override;

private:
    std::int64_t timer = 0;
    int con = 0;
};

}  // namespace trevlo
