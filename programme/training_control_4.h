// Day completion and feedback: created by the fifth confirmed set, it counts
// and logs the day and schedules the reminder, then asks how hard the day was
// and stores the next day's code.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "app/controller.h"
#include "programme/programme_table.h"

namespace trevlo {

enum class Feedback { too_hard, just_right, too_easy };
enum class ClosingScreen { done, level_completed, programme_completed };

struct FeedbackOutcome {
    // Nothing for a finished code outside the table.
    std::optional<Code> next_code;
    ClosingScreen screen = ClosingScreen::done;
};

// The next code and closing screen for the day just trained and the answer.
FeedbackOutcome feedback_outcome(Code finished, Feedback answer);

// The bodies of the reminder, one chosen at random for each completed day.
extern const std::array<std::string_view, 16> reminder_quotes;

class TrainingControl4 final : public Controller {
public:
    TrainingControl4() : Controller("training_control_4") {}
    bool takes_touches() const override { return true; }
    void on_create() override;
    void on_timer(int which) override;
    void on_touch(double x, double y) override;
    void on_draw() override;

private:
    int con = 0;
};

}  // namespace trevlo
