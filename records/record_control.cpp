#include "records/record_control.h"

#include "app/runtime.h"
#include "app/title_line.h"

namespace trevlo {

void RecordControl::on_touch(double /*x*/, double y) {
    if (within(y, 800, 900)) rt().switch_room(Room::rm_start);
    click();
}

void RecordControl::on_draw() {
    draw_title_line(rt());
    image("spr_main_menu", 0, 320, 850);
}

}  // namespace trevlo
