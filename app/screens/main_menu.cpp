#include "app/screens/main_menu.h"

#include <array>

#include "app/runtime.h"
#include "app/screens/title_line.h"
#include "platform/words.h"

namespace trevlo {
namespace {

enum class MenuAction { training, record, companion, more_apps, settings, facebook };

struct MenuButton {
    TapBand tap;
    MenuAction action;
};

// The six controls in reading order; a tap is tested against each in turn.
constexpr std::array<MenuButton, 6> menu_buttons{{
    {{N_("Training"), across(600, 675)}, MenuAction::training},
    {{N_("Record"), across(675, 745)}, MenuAction::record},
    {{N_("Get Leg Workout App"), across(745, 815)}, MenuAction::companion},
    {{N_("More Apps"), Band{0, 815, 230, 900}}, MenuAction::more_apps},
    {{N_("Settings"), Band{235, 815, 405, 900}}, MenuAction::settings},
    {{N_("Facebook"), Band{430, 815, canvas_width, 900}}, MenuAction::facebook},
}};

}  // namespace

// Arms the menu, keeps the screen awake, loads the next training day and the title word.
void MainMenu::on_create() {
    arm_after(15);
    platform().awake.keep_screen_awake();
    store().open();
    g().nextworkout = store().read_real("save1", "Nextworkout", platform().clock.now());
    store().close();
    g().title = tr("Squats");
}

// The six controls, tested in order; every touch clicks.
void MainMenu::on_touch(double x, double y) {
    if (armed()) {
        const auto& links = rt().settings;
        for (const MenuButton& b : menu_buttons) {
            if (!b.tap.hit(x, y)) continue;
            switch (b.action) {
                case MenuAction::training: lead_to(Screen::training_control); break;
                case MenuAction::record: lead_to(Screen::record_control); break;
                case MenuAction::companion: platform().links.open_url(links.companion_url); break;
                case MenuAction::facebook: platform().links.open_url(links.social_page_url); break;
                case MenuAction::more_apps:
                    platform().links.open_url(platform().os.is_ios() ? links.ios_more_apps_url
                                                                     : links.android_more_apps_url);
                    break;
                case MenuAction::settings: lead_to(Screen::setting_control); break;
            }
        }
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
    // The store, the other apps and the page lead out of the app.
    for (const MenuButton& b : menu_buttons)
        control(
            b.tap, false,
            b.action == MenuAction::companion || b.action == MenuAction::more_apps || b.action == MenuAction::facebook);
}

}  // namespace trevlo
