// The done screen, after most feedback answers.
#pragma once

#include "programme/closing_control.h"

namespace trevlo {

class TrainingControl5 final : public ClosingControl {
public:
    TrainingControl5() : ClosingControl("training_control_5", false) {}

private:
    std::string message() const override;
};

}  // namespace trevlo
