// Record page 2: log entries 6 to 15, newest first.
#pragma once

#include "app/controller.h"

namespace trevlo {

class RecordControl2 final : public Controller {
public:
    RecordControl2() : Controller("record_control2") {}
    bool takes_touches() const override { return true; }
    void on_create() override;
    void on_timer(int which) override;
    void on_touch(double x, double y) override;
    void on_draw() override;

private:
    int con = 0;
};

}  // namespace trevlo
