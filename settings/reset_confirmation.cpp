#include "settings/reset_confirmation.h"

#include "app/runtime.h"
#include "app/screens/title_line.h"
#include "platform/words.h"

namespace trevlo {

namespace {
constexpr TapBand reset_everything{N_("Reset Everything"), across(700, 800)};
constexpr TapBand main_menu{N_("Main Menu"), across(800, 900)};
}  // namespace

// Arms the confirmation, so the tap that opened it cannot confirm it.
void ResetConfirmation::on_create() { arm_after(15); }

// Confirm and decline, tested in order; every touch clicks afterwards.
void ResetConfirmation::on_touch(double x, double y) {
    if (armed() && reset_everything.hit(x, y)) {
        store().remove_file();
        g().nextworkout = platform().clock.now();
        lead_to(Screen::start_control);
    }
    if (armed() && main_menu.hit(x, y)) lead_to(Screen::start_control);
    click();
}

// Title, the question, and the confirm and decline images.
void ResetConfirmation::on_draw() {
    draw_title_line(rt());
    centred(320, 380, 2, crlf(tr("Are You Sure \nYou Want To Reset Everything?")));
    image("spr_reset_everthing", 0, 320, 750);
    image("spr_main_menu", 0, 320, 850);
    away_control(reset_everything);
    control(main_menu);
}

}  // namespace trevlo
