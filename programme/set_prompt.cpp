#include "programme/set_prompt.h"

#include <string>

#include "app/runtime.h"
#include "platform/words.h"

namespace trevlo {

namespace {

std::int64_t set_size(const AppState& s, std::int64_t n) {
    switch (n) {
        case 1: return s.set1;
        case 2: return s.set2;
        case 3: return s.set3;
        case 4: return s.set4;
        default: return s.set5;
    }
}

// Adds a confirmed set to the stored total; `total` keeps the value read.
void add_to_total(AppState& s, IniStore& file, std::int64_t squats) {
    file.open();
    s.total = file.read_int("save1", "Total", 0);
    file.write_int("save1", "Total", sat_add(s.total, squats));
    file.close();
}

}  // namespace

// Arms the prompt after half a second and sums the day's squats for the log.
void SetPrompt::on_create() {
    checked = 0;
    arm_after(15);
    AppState& s = g();
    s.dailytotal = sat_add(sat_add(sat_add(sat_add(s.set1, s.set2), s.set3), s.set4), s.set5);
}

namespace {
constexpr TapBand done{N_("Done"), across(800, 900)};
}  // namespace

// Done: confirms one set, then rests after sets 1 to 4 or completes the day after set 5; every touch clicks.
void SetPrompt::on_touch(double x, double y) {
    if (armed() && done.hit(x, y)) {
        AppState& s = g();
        for (std::int64_t n = 1; n <= 4; ++n) {
            if (s.set == n && checked == 0) {
                s.display = set_size(s, n + 1);
                s.set = n + 1;
                checked = 1;
                lead_to(Screen::training_control_3);
                add_to_total(s, store(), set_size(s, n));
            }
        }
        if (s.set == 5 && checked == 0) {
            lead_to(Screen::training_control_4);
            add_to_total(s, store(), s.set5);
        }
        end_self();
    }
    click();
}

// The squats of the set under way and the done control; no title line.
void SetPrompt::on_draw() {
    centred(320, 385, 2, tr("Please Complete"));
    centred(320, 450, 1, std::to_string(g().display));
    centred(320, 630, 2, tr("Squats Now"));
    image("spr_done", 0, 320, 850);
    control(done);
}

}  // namespace trevlo
