/*
 * Shows the entry menu and turns a tap into a room switch or an opened link. Creation fills the
 * next training day and the title in the shared AppState, and taps act once the arming delay has
 * run out. The tap bands stand as numbers both in the touch handler and in the declared controls,
 * so a button that moves must change in both.
 */
#include "app/main_menu.h"

#include "app/runtime.h"
#include "app/title_line.h"

namespace trevlo {

// Arms the menu, keeps the screen awake, loads the next training day and the title word.
void MainMenu::on_create() {
    // A tap in the first 14 frames after creation only clicks; in the 15th the timer arms the menu
    // before the touch is delivered.
    arm_after(15);
    platform().awake.keep_screen_awake();
    store().open();
    g().nextworkout = store().read_real("save1", "Nextworkout", platform().clock.now());
    store().close();
    g().title = "Squats";
}

// The six controls, tested in order; every touch clicks.
void MainMenu::on_touch(double x, double y) {
    if (armed()) {
        const auto& links = rt().settings;
        if (within(y, 600, 675)) rt().switch_room(Room::rm_training);
        if (within(y, 675, 745)) rt().switch_room(Room::rm_record);
        if (within(y, 745, 815)) platform().links.open_url(links.companion_url);
        if (within(y, 815, 900) && x > 430) platform().links.open_url(links.social_page_url);
        // The bottom row has gaps between its buttons: a tap at x = 232 or x = 420 matches none of
        // them and only clicks.
        if (within(y, 815, 900) && x < 230)
            platform().links.open_url(platform().os.is_ios() ? links.ios_more_apps_url : links.android_more_apps_url);
        if (within(y, 815, 900) && within(x, 235, 405)) rt().switch_room(Room::rm_setting);
    }
    click();
}

void MainMenu::on_draw() {
    draw_title_line(rt());
    image("spr_icon", -1, 320, 450);
    image("spr_training", 0, 320, 640);
    image("spr_record", 0, 320, 710);
    image("spr_upsell", 0, 320, 780);
    image("spr_moreapps", 0, 140, 850);
    image("spr_setting", 0, 320, 850);
    image("spr_fb_icon", 0, 500, 850);
    control("Training", across(600, 675));
    control("Record", across(675, 745));
    control("Get Leg Workout App", across(745, 815));
    control("More Apps", Band{0, 815, 230, 900});
    control("Settings", Band{235, 815, 405, 900});
    control("Facebook", Band{430, 815, canvas_width, 900});
}

}  // namespace trevlo
