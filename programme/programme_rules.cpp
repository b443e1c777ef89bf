/*
 * Works out the code a programme starts on, the rest between sets and the step after a day's
 * feedback, using codes whose digits are level, day and difficulty. Nothing is stored here:
 * feedback_outcome() only returns the next code and the closing, and its caller saves the one and
 * shows the other.
 */
#include "programme/programme_rules.h"
#include "platform/words.h"

namespace trevlo {

Code starting_code(std::int64_t answer) {
    if (answer <= 10) return 111;
    if (answer < 30) return 112;
    return 113;
}

int rest_length(Code code) { return rest_seconds(code).value_or(60); }

FeedbackOutcome feedback_outcome(Code finished, Feedback answer) {
    // Guarantees that the three optionals read below hold a value.
    if (!is_programme_code(finished)) return {std::nullopt, Closing::done};
    const int level = *code_level(finished);
    const int day = *code_day(finished);
    const int difficulty = *code_difficulty(finished);
    switch (answer) {
        // Day 1 is the floor, so this answer never drops a level: 322 becomes 312, and 312 stays
        // 312.
        case Feedback::too_hard: return {make_code(level, day > 1 ? day - 1 : 1, difficulty), Closing::done};
        case Feedback::just_right: return {finished, Closing::done};
        case Feedback::too_easy:
            if (day < 3) return {make_code(level, day + 1, difficulty), Closing::done};
            // The new level opens on day 1 at the same difficulty, so 132 leads to 212; 832 has no
            // level after it and is kept.
            if (level < 8) return {make_code(level + 1, 1, difficulty), Closing::level_completed};
            return {finished, Closing::programme_completed};
    }
    return {std::nullopt, Closing::done};
}

const std::array<std::string_view, 16> reminder_quotes{
    N_("Fail to prepare is prepare to fail."),
    N_("When it starts to hurt, thats when the set starts."),
    N_("Ain\u2019t nothing to it but to do it."),
    N_("Strength Within, Pride Throughout."),
    N_("Winners Train, Losers Complain."),
    N_("A winner never whines."),
    N_("You don\u2019t demand respect, you earn it."),
    N_("Good is not enough if better is possible."),
    N_("Character is who you are when no one\u2019s watching."),
    N_("I had the goal to be the best from day one."),
    N_("No pain, no gain!"),
    N_("Be proud, but never satisfied."),
    N_("Build your body, build your character."),
    N_("When the going gets tough the tough gets going."),
    N_("You want results, then train like it."),
    N_("The best way to predict your future is to create it."),
};

}  // namespace trevlo
