#include "programme/closing_control.h"

#include "app/runtime.h"
#include "app/title_line.h"
#include "records/poster.h"

namespace trevlo {

// Starts unarmed; timer 0 arms it.
void ClosingControl::on_create() {
    con = 0;
    set_timer(0, 15);
}

// Taps count from half a second after the screen appears.
void ClosingControl::on_timer(int which) {
    if (which == 0) con = 1;
}

// Upsell, share and continue, tested from the top; every touch clicks afterwards.
void ClosingControl::on_touch(double /*x*/, double y) {
    if (con == 1) {
        const std::string& upsell = rt().settings.companion_url;
        if (shares_) {
            if (within(y, 600, 700)) platform().system.open_url(upsell);
            if (within(y, 700, 800)) rt().create<Poster>(PosterKind::level);
            if (within(y, 800, 900)) {
                rt().switch_room(Room::rm_record);
                rt().end_all("Facebook_Init");
            }
        } else {
            if (within(y, 700, 800)) platform().system.open_url(upsell);
            if (within(y, 800, 900)) rt().switch_room(Room::rm_record);
        }
    }
    click();
}

// Title, the screen's message and its controls.
void ClosingControl::on_draw() {
    draw_title_line(rt());
    centred(320, 350, 3, message());
    if (shares_) {
        image("spr_upsell", 0, 320, 650);
        image("spr_fb", 0, 320, 750);
    } else {
        image("spr_upsell", 0, 320, 750);
    }
    image("spr_continue", 0, 320, 850);
}

}  // namespace trevlo
