/*
 * Draws what the record pages share, reading the log rows from the store at each draw and counting
 * back from the day count in the runtime's state.
 */
#include "records/record_page.h"

#include <string>

#include "app/runtime.h"
#include "platform/ini_store.h"

namespace trevlo {

void draw_record_heading(Runtime& rt) { rt.draw_text(320, 230, 0, Align::center, "Record"); }

void draw_log_rows(Runtime& rt, std::int64_t skipped, int rows, double first_y) {
    // With 12 days followed, 5 skipped and 10 rows asked for, the loop reads indices 6 down to 0,
    // then stops.
    const std::int64_t before = sat_sub(rt.state.daysfollowed, skipped);
    IniStore& store = rt.store();
    store.open();
    for (int r = 1; r <= rows; ++r) {
        const std::int64_t index = sat_sub(before, r);
        if (index < 0) break;
        const double y = first_y + 30.0 * (r - 1);
        const std::string date = store.read_text("Date", index, "None");
        if (date != "None") rt.draw_text(230, y, 3, Align::center, date);
        const std::int64_t count = store.read_int("Dailytotal", index, 0);
        if (count > 0) rt.draw_text(510, y, 3, Align::center, std::to_string(count));
    }
    store.close();
}

void draw_log_page(Runtime& rt, std::int64_t skipped, bool with_next) {
    draw_record_heading(rt);
    rt.draw_text(230, 330, 3, Align::center, "Last 35 Training Days");
    rt.draw_text(510, 330, 3, Align::center, "Squats Done");
    // Ten rows 30 apart from 360 end at 630, one step above the links at 660.
    draw_log_rows(rt, skipped, 10, 360);
    rt.draw_text(230, 660, 3, Align::center, "<<< Previous");
    if (with_next) rt.draw_text(510, 660, 3, Align::center, "Next >>>");
    draw_record_controls(rt);
}

// The y values are the middles of the touch bands the pages test, 700 to 800 and 800 to 900.
void draw_record_controls(Runtime& rt) {
    rt.draw_image("spr_fb", 0, 320, 750);
    rt.draw_image("spr_continue", 0, 320, 850);
}

}  // namespace trevlo
