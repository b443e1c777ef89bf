/*
 * Closes a training day in two steps. Creating the screen writes the day to the store and
 * schedules the reminder, before any answer is given; a later touch turns the answer into the next
 * code and opens a closing screen. The two steps share the app state from g() and the con flag,
 * which holds answers back until the timer has fired.
 */
#include "programme/training_control_4.h"

#include <string>

#include "app/runtime.h"
#include "app/title_line.h"
#include "platform/datetime.h"
#include "platform/ini_store.h"
#include "programme/training_control_5.h"
#include "programme/training_control_6.h"
#include "programme/training_control_7.h"

namespace trevlo {

// on_create draws an index from the array's size, so the count must match the list: with fewer
// quotes than 16 the rest would be empty texts that could still be picked.
const std::array<std::string_view, 16> reminder_quotes{
    "Fail to prepare is prepare to fail.",
    "When it starts to hurt, thats when the set starts.",
    "Ain\u2019t nothing to it but to do it.",
    "Strength Within, Pride Throughout.",
    "Winners Train, Losers Complain.",
    "A winner never whines.",
    "You don\u2019t demand respect, you earn it.",
    "Good is not enough if better is possible.",
    "Character is who you are when no one\u2019s watching.",
    "I had the goal to be the best from day one.",
    "No pain, no gain!",
    "Be proud, but never satisfied.",
    "Build your body, build your character.",
    "When the going gets tough the tough gets going.",
    "You want results, then train like it.",
    "The best way to predict your future is to create it.",
};

// Moves by one day at a time and leaves the difficulty alone. Too hard turns 221 into 211, but 211
// stays 211, since it does not fall back to the level below. Too easy turns 231 into 311.
FeedbackOutcome feedback_outcome(Code finished, Feedback answer) {
    if (!is_programme_code(finished)) return {std::nullopt, ClosingScreen::done};
    // The check above guarantees that these three lookups hold a value.
    const int level = *code_level(finished);
    const int day = *code_day(finished);
    const int difficulty = *code_difficulty(finished);
    switch (answer) {
        case Feedback::too_hard: return {make_code(level, day > 1 ? day - 1 : 1, difficulty), ClosingScreen::done};
        case Feedback::just_right: return {finished, ClosingScreen::done};
        case Feedback::too_easy:
            if (day < 3) return {make_code(level, day + 1, difficulty), ClosingScreen::done};
            if (level < 8) return {make_code(level + 1, 1, difficulty), ClosingScreen::level_completed};
            return {finished, ClosingScreen::programme_completed};
    }
    return {std::nullopt, ClosingScreen::done};
}

// Counts and logs the finished day, moves the next training day to tomorrow and schedules the reminder.
void TrainingControl4::on_create() {
    con = 0;
    set_timer(0, 15);
    AppState& s = g();
    const double now = platform().clock.now();
    store().open();
    // The old count serves as the log key and the count plus one goes back to the store. With 4
    // days stored, this day is logged under index 4 and Day becomes 5, so the indices run from 0
    // to Day - 1.
    s.daysfollowed = store().read_int("save1", "Day", 0);
    s.nextworkout = now + 1;
    store().write_int("save1", "Day", sat_add(s.daysfollowed, 1));
    store().write_real("save1", "Nextworkout", s.nextworkout);
    const std::string date = date_text(now);
    store().write_text("Date", key_of(s.daysfollowed), date);
    store().write_int("Dailytotal", key_of(s.daysfollowed), s.dailytotal);
    store().close();
    const std::string_view quote = reminder_quotes[platform().random.uniform_index(reminder_quotes.size())];
    // The reminder is set for a day after the next training day, which is now + 1.
    platform().notifications.schedule(now + 2, "Time to Workout!", std::string(quote), "daily_reward");
}

// Taps count from half a second after the screen appears.
void TrainingControl4::on_timer(int which) {
    if (which == 0) con = 1;
}

// Too hard, just right and too easy: stores the next code and shows its closing screen; every touch clicks.
void TrainingControl4::on_touch(double /*x*/, double y) {
    std::optional<Feedback> answer;
    // The later tests overwrite the earlier ones, so a touch at exactly 700 counts as just right
    // whatever the first test gave.
    if (within(y, 600, 700)) answer = Feedback::too_hard;
    if (y >= 700 && y < 800) answer = Feedback::just_right;
    if (y >= 800 && y < 900) answer = Feedback::too_easy;
    if (con == 1 && answer) {
        // The finished code is read from g().progress, which is left as it is; the next code goes
        // to the store alone.
        const FeedbackOutcome next = feedback_outcome(g().progress, *answer);
        // Without a next code the stored one stays, and the done screen still follows.
        if (next.next_code) {
            store().open();
            store().write_int("save1", "Progress", *next.next_code);
            store().close();
        }
        switch (next.screen) {
            case ClosingScreen::done: rt().create<TrainingControl5>(); break;
            case ClosingScreen::level_completed: rt().create<TrainingControl6>(); break;
            case ClosingScreen::programme_completed: rt().create<TrainingControl7>(); break;
        }
        end_self();
    }
    click();
}

// Title, the explanation and the three answers.
void TrainingControl4::on_draw() {
    draw_title_line(rt());
    centred(320, 350, 3,
            "Just like a real personal trainer,\r\n"
            "the app adjusts the exercise regimen based on \r\n"
            "how taxing you think the workout was, \r\n"
            "which you just completed");
    // The heights 650, 750 and 850 are the middles of the bands tested in on_touch, so pictures
    // and bands must move together.
    image("spr_too_hard", 0, 320, 650);
    image("spr_just_right", 0, 320, 750);
    image("spr_too_easy", 0, 320, 850);
}

}  // namespace trevlo
