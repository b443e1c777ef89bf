// Record page 1: the totals, the next training day and the five newest log
// entries; the room rm_record starts here.
#pragma once

#include "app/controller.h"

namespace trevlo {

class RecordControl final : public Controller {
public:
    RecordControl() : Controller("record_control") {}
    bool takes_touches() const override { return true; }
    void on_create() override;
    void on_timer(int which) override;
    void on_touch(double x, double y) override;
    void on_draw() override;

private:
    int con = 0;
};

}  // namespace trevlo
