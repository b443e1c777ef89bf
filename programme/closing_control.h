// What the three closing screens of a training day share: a message under the
// title line, the upsell link and the continue control to the record pages;
// the level and programme screens also carry a share control.
#pragma once

#include <string>
#include <utility>

#include "app/controller.h"

namespace trevlo {

class ClosingControl : public Controller {
public:
    bool takes_touches() const final { return true; }
    void on_create() final;
    void on_timer(int which) final;
    void on_touch(double x, double y) final;
    void on_draw() final;

protected:
    ClosingControl(std::string kind, bool shares) : Controller(std::move(kind)), shares_(shares) {}
    virtual std::string message() const = 0;

private:
    bool shares_;
    int con = 0;
};

}  // namespace trevlo
