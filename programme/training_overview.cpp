#include "programme/training_overview.h"

#include <string>

#include "app/runtime.h"
#include "app/screens/title_line.h"
#include "platform/words.h"
#include "programme/programme_rules.h"
#include "programme/programme_table.h"

namespace trevlo {

// Loads the saved state, starts from the plan of code 111 and, on a first run, asks the fitness question.
void TrainingOverview::on_create() {
    AppState& s = g();
    store().open();
    s.firsttime = store().read_int("save1", "Firsttime", 1);
    s.progress = store().read_int("save1", "Progress", default_code);
    s.total = store().read_int("save1", "Total", 0);
    s.daysfollowed = store().read_int("save1", "Day", 0);
    store().close();
    s.set1 = 5;
    s.set2 = 3;
    s.set3 = 3;
    s.set4 = 3;
    s.set5 = 5;
    s.level = 1;
    if (s.firsttime == 1)
        msg = platform().dialogs.open_integer_input(
            tr("Please tell us how many Squats you can do nonstop to determine how fit you are :"), 10);
}

// Today's plan follows the code in force from frame to frame.
void TrainingOverview::on_step() {
    const auto plan = day_plan(g().progress);
    if (!plan) return;
    AppState& s = g();
    s.set1 = plan->sets[0];
    s.set2 = plan->sets[1];
    s.set3 = plan->sets[2];
    s.set4 = plan->sets[3];
    s.set5 = plan->sets[4];
    s.level = plan->level;
}

namespace {
constexpr TapBand start_today{N_("Start Today"), across(700, 800)};
constexpr TapBand main_menu{N_("Main Menu"), across(800, 900)};
}  // namespace

// Start today and main menu, from the first frame on; every touch clicks afterwards.
void TrainingOverview::on_touch(double x, double y) {
    if (start_today.hit(x, y)) {
        g().display = g().set1;
        g().set = 1;
        end_self();
        lead_to(Screen::training_control_2);
    }
    if (main_menu.hit(x, y)) lead_to(Screen::start_control);
    click();
}

// A confirmed first-run answer stores the starting code and makes it the code in force.
void TrainingOverview::on_dialog(const DialogAnswer& answer) {
    if (!msg || answer.id != *msg || !answer.confirmed) return;
    AppState& s = g();
    s.beginningset = answer.number;
    store().open();
    store().write_int("save1", "Firsttime", 0);
    s.progress = starting_code(s.beginningset);
    store().write_int("save1", "Progress", s.progress);
    store().close();
}

// Title, level, progress bar with its percent, today's sets and the two controls.
void TrainingOverview::on_draw() {
    const AppState& s = g();
    draw_title_line(rt());
    centred(320, 350, 2, trf("Progress of Level %d", {std::int64_t{s.level}}));
    if (const auto shown = level_progress(s.progress)) {
        image(shown->bar_image, 0, 320, 450);
        rt().set_colour(Colour::white);
        centred(320, 430, 2, tr(shown->percent_text));
        rt().set_colour(Colour::black);
    }
    centred(320, 550, 2, tr("Set Of Squats For Today"));
    centred(320, 600, 2,
            std::to_string(s.set1) + "-" + std::to_string(s.set2) + "-" + std::to_string(s.set3) + "-" +
                std::to_string(s.set4) + "-" + std::to_string(s.set5));
    image("spr_start_today", 0, 320, 750);
    image("spr_main_menu", 0, 320, 850);
    control(start_today);
    control(main_menu);
}

}  // namespace trevlo
