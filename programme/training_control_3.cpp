#include "programme/training_control_3.h"

#include <string>

#include "app/runtime.h"
#include "programme/training_control_2.h"

namespace trevlo {

int rest_length(Code code) { return rest_seconds(code).value_or(60); }

// Starts the one-second tick at the full rest and arms the skip control after half a second.
void TrainingControl3::on_create() {
    timer = rest_length(g().progress);
    set_timer(0, 30);
    set_timer(1, 15);
    con = 0;
}

// Timer 0 counts the rest down and hands over to the next set at its end; timer 1 arms.
void TrainingControl3::on_timer(int which) {
    if (which == 1) {
        con = 1;
        return;
    }
    if (which != 0) return;
    --timer;
    if (timer <= 0) {
        end_self();
        rt().create<TrainingControl2>();
        return;
    }
    set_timer(0, 30);
}

// Continue: skips what is left of the rest; every touch clicks.
void TrainingControl3::on_touch(double /*x*/, double y) {
    if (con == 1 && within(y, 800, 900)) {
        end_self();
        rt().create<TrainingControl2>();
    }
    click();
}

// The seconds still to rest and the continue control; no title line.
void TrainingControl3::on_draw() {
    centred(320, 385, 2, "Now Rest For");
    centred(320, 450, 1, std::to_string(timer));
    centred(320, 630, 2, "Seconds");
    image("spr_continue", 0, 320, 850);
}

}  // namespace trevlo
