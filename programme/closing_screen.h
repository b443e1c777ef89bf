// training_control_5, training_control_6 and training_control_7: the closing
// screens of a training day (done, level completed, programme completed). Each
// shows its message under the title line, the upsell link and the continue
// control to the record pages; the level and programme screens also carry a
// share control.
#pragma once

#include <string>

#include "app/controller.h"
#include "programme/programme_rules.h"

namespace trevlo {

// The screen of each closing.
Screen closing_screen(Closing which);

class ClosingScreen final : public Controller {
public:
    explicit ClosingScreen(Closing which);
    bool takes_touches() const override { return true; }
    void on_create() override;
    void on_touch(double x, double y) override;
    void on_draw() override;

private:
    std::string message() const;

    Closing which_;
};

}  // namespace trevlo
