#include "settings/reset_confirmation.h"

#include "app/runtime.h"
#include "app/screens/title_line.h"

namespace trevlo {

// Arms the confirmation, so the tap that opened it cannot confirm it.
void ResetConfirmation::on_create() { arm_after(15); }

// Confirm and decline, tested in order; every touch clicks afterwards.
void ResetConfirmation::on_touch(double /*x*/, double y) {
    if (armed() && within(y, 700, 800)) {
        store().remove_file();
        g().nextworkout = platform().clock.now();
        rt().restart();
    }
    if (armed() && within(y, 800, 900)) rt().restart();
    click();
}

// Title, the question, and the confirm and decline images.
void ResetConfirmation::on_draw() {
    draw_title_line(rt());
    centred(320, 380, 2, "Are You Sure \r\nYou Want To Reset Everything?");
    image("spr_reset_everthing", 0, 320, 750);
    image("spr_main_menu", 0, 320, 850);
    away_control("Reset Everything", across(700, 800));
    control("Main Menu", across(800, 900));
}

}  // namespace trevlo
