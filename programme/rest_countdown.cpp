#include "programme/rest_countdown.h"

#include <string>

#include "app/runtime.h"
#include "platform/words.h"
#include "programme/programme_rules.h"

namespace trevlo {

// Starts the one-second tick at the full rest and arms the skip control after half a second.
void RestCountdown::on_create() {
    timer = rest_length(g().progress);
    set_timer(0, 30);
    arm_after(15, 1);
    platform().rest.rest_started(timer, g().display);
}

// Timer 0 counts the rest down and hands over to the next set at its end,
// cueing the user unless a skip arrives in that very frame.
void RestCountdown::on_timer(int which) {
    if (which != 0) return;
    --timer;
    if (timer <= 0) {
        end_self();
        lead_to(Screen::training_control_2);
        const auto& touch = rt().frame_touch();
        if (touch && skips(touch->x, touch->y))
            platform().rest.rest_skipped();
        else
            platform().rest.cue_rest_over(g().display);
        return;
    }
    set_timer(0, 30);
}

// Continue: skips what is left of the rest; every touch clicks.
void RestCountdown::on_touch(double x, double y) {
    if (skips(x, y)) {
        end_self();
        lead_to(Screen::training_control_2);
        platform().rest.rest_skipped();
    }
    click();
}

namespace {
constexpr TapBand carry_on{N_("Continue"), across(800, 900)};
}  // namespace

bool RestCountdown::skips(double x, double y) const { return armed() && carry_on.hit(x, y); }

// The seconds still to rest and the continue control; no title line.
void RestCountdown::on_draw() {
    centred(320, 385, 2, tr("Now Rest For"));
    centred(320, 450, 1, std::to_string(timer));
    centred(320, 630, 2, tr("Seconds"));
    image("spr_continue", 0, 320, 850);
    control(carry_on);
}

}  // namespace trevlo
