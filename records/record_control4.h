// Record page 4: log entries 26 to 35, newest first; the last page.
#pragma once

#include "app/controller.h"

namespace trevlo {

class RecordControl4 final : public Controller {
public:
    RecordControl4() : Controller("record_control4") {}
    bool takes_touches() const override { return true; }
    void on_create() override;
    void on_timer(int which) override;
    void on_touch(double x, double y) override;
    void on_draw() override;

private:
    int con = 0;
};

}  // namespace trevlo
