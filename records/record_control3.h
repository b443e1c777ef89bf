// Record page 3: log entries 16 to 25, newest first.
#pragma once

#include "app/controller.h"

namespace trevlo {

class RecordControl3 final : public Controller {
public:
    RecordControl3() : Controller("record_control3") {}
    bool takes_touches() const override { return true; }
    void on_create() override;
    void on_timer(int which) override;
    void on_touch(double x, double y) override;
    void on_draw() override;

private:
    int con = 0;
};

}  // namespace trevlo
