// The programme-completed screen, after too easy on the last day of level 8.
#pragma once

#include "programme/closing_control.h"

namespace trevlo {

class TrainingControl7 final : public ClosingControl {
public:
    TrainingControl7() : ClosingControl("training_control_7", true) {}

private:
    std::string message() const override;
};

}  // namespace trevlo
