#include "records/record_control.h"

#include <string>

#include "app/runtime.h"
#include "platform/datetime.h"
#include "records/poster.h"
#include "records/record_control2.h"
#include "records/record_page.h"

namespace trevlo {

// Arms the page and reloads the totals that all four pages show.
void RecordControl::on_create() {
    con = 0;
    set_timer(0, 15);
    store().open();
    g().total = store().read_int("save1", "Total", 0);
    g().daysfollowed = store().read_int("save1", "Day", 0);
    store().close();
}

// Taps count from half a second after the page appears.
void RecordControl::on_timer(int which) {
    if (which == 0) con = 1;
}

// Continue, share and next, tested in order; every touch clicks afterwards.
void RecordControl::on_touch(double /*x*/, double y) {
    if (con == 1) {
        if (within(y, 800, 900)) rt().switch_room(Room::rm_start);
        if (within(y, 700, 800)) rt().create<Poster>(PosterKind::record);
        if (within(y, 600, 699)) {
            rt().create<RecordControl2>();
            end_self();
        }
    }
    click();
}

void RecordControl::on_draw() {
    draw_record_heading(rt());
    centred(230, 330, 3, "Total Number of Squats Done");
    centred(510, 330, 3, std::to_string(g().total));
    centred(230, 360, 3, "Total Number of Training Days");
    centred(510, 360, 3, std::to_string(g().daysfollowed));
    centred(230, 390, 3, "Next Training Day");
    centred(510, 390, 3, date_text(g().nextworkout));
    centred(230, 450, 3, "Last 35 Training Days");
    centred(510, 450, 3, "Squats Done");
    draw_log_rows(rt(), 0, 5, 480);
    centred(510, 630, 3, "Next >>>");
    draw_record_controls(rt());
}

}  // namespace trevlo
