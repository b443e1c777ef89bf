// The level-completed screen, after too easy on the third day of levels 1 to 7;
// it names the level just trained.
#pragma once

#include "programme/closing_control.h"

namespace trevlo {

class TrainingControl6 final : public ClosingControl {
public:
    TrainingControl6() : ClosingControl("training_control_6", true) {}

private:
    std::string message() const override;
};

}  // namespace trevlo
