#include "programme/day_completion.h"

#include <array>
#include <string>

#include "app/runtime.h"
#include "app/screens/title_line.h"
#include "platform/datetime.h"
#include "platform/ini_store.h"
#include "platform/words.h"
#include "programme/closing_screen.h"
#include "programme/programme_rules.h"

namespace trevlo {

// Counts and logs the finished day, moves the next training day to tomorrow and schedules the reminder.
void DayCompletion::on_create() {
    arm_after(15);
    AppState& s = g();
    const double now = platform().clock.now();
    store().open();
    s.daysfollowed = store().read_int("save1", "Day", 0);
    s.nextworkout = now + 1;
    store().write_int("save1", "Day", sat_add(s.daysfollowed, 1));
    store().write_real("save1", "Nextworkout", s.nextworkout);
    const std::string date = date_text(now);
    store().write_text("Date", key_of(s.daysfollowed), date);
    store().write_int("Dailytotal", key_of(s.daysfollowed), s.dailytotal);
    store().close();
    const std::string_view quote = reminder_quotes[platform().random.uniform_index(reminder_quotes.size())];
    platform().notifications.schedule(now + 2, tr("Time to Workout!"), tr(quote), "daily_reward");
}

namespace {

struct Answer {
    TapBand tap;
    Feedback feedback;
};

// The three answers: the first strictly inside its band, the others from their top edge.
constexpr std::array<Answer, 3> answers{{
    {{N_("Too Hard"), across(600, 700)}, Feedback::too_hard},
    {{N_("Just Right"), across(700, 800), TapBand::Edge::half_open}, Feedback::just_right},
    {{N_("Too Easy"), across(800, 900), TapBand::Edge::half_open}, Feedback::too_easy},
}};

}  // namespace

// Too hard, just right and too easy: stores the next code and shows its closing screen; every touch clicks.
void DayCompletion::on_touch(double x, double y) {
    std::optional<Feedback> answer;
    for (const Answer& a : answers)
        if (a.tap.hit(x, y)) answer = a.feedback;
    if (armed() && answer) {
        const FeedbackOutcome next = feedback_outcome(g().progress, *answer);
        if (next.next_code) {
            store().open();
            store().write_int("save1", "Progress", *next.next_code);
            store().close();
        }
        lead_to(closing_screen(next.screen));
        end_self();
    }
    click();
}

// Title, the explanation and the three answers.
void DayCompletion::on_draw() {
    draw_title_line(rt());
    centred(320, 350, 3,
            crlf(tr("Just like a real personal trainer,\n"
                    "the app adjusts the exercise regimen based on \n"
                    "how taxing you think the workout was, \n"
                    "which you just completed")));
    image("spr_too_hard", 0, 320, 650);
    image("spr_just_right", 0, 320, 750);
    image("spr_too_easy", 0, 320, 850);
    for (const Answer& a : answers) control(a.tap);
}

}  // namespace trevlo
