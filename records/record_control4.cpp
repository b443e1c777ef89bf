#include "records/record_control4.h"

#include "app/runtime.h"
#include "records/poster.h"
#include "records/record_control3.h"
#include "records/record_page.h"

namespace trevlo {

// Arms the page; the totals are those that page 1 last read.
void RecordControl4::on_create() {
    con = 0;
    set_timer(0, 15);
}

// Taps count from half a second after the page appears.
void RecordControl4::on_timer(int which) {
    if (which == 0) con = 1;
}

// Every touch clicks first; then continue, share and the shorter previous band, tested in order.
void RecordControl4::on_touch(double x, double y) {
    click();
    if (con != 1) return;
    if (within(y, 800, 900)) rt().switch_room(Room::rm_start);
    if (within(y, 700, 800)) rt().create<Poster>(PosterKind::record);
    if (within(y, 645, 675) && x < 370) {
        rt().create<RecordControl3>();
        end_self();
    }
}

void RecordControl4::on_draw() { draw_log_page(rt(), 25, false); }

}  // namespace trevlo
