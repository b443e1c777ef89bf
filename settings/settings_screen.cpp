#include "settings/settings_screen.h"

#include <array>
#include <string_view>

#include "app/runtime.h"
#include "app/screens/title_line.h"
#include "platform/words.h"
#include "programme/programme_table.h"

namespace trevlo {
namespace {

enum class Digit { difficulty, level };

// One button: the digit it sets, its image and where it stands, the words it
// shows and its band (strict on all sides).
struct Button {
    Digit digit;
    int value;
    std::string_view image;
    double x;
    double y;
    TapBand tap;
};

constexpr std::array<Button, 11> buttons{{
    {Digit::difficulty, 1, "spr_easy", 140, 430, {N_("Easy"), Band{60, 400, 220, 460}}},
    {Digit::difficulty, 2, "spr_normal", 320, 430, {N_("Normal"), Band{240, 400, 400, 460}}},
    {Digit::difficulty, 3, "spr_hard", 500, 430, {N_("Hard"), Band{420, 400, 580, 460}}},
    {Digit::level, 1, "spr_1", 90, 600, {"Level 1", Band{60, 570, 120, 630}}},
    {Digit::level, 2, "spr_2", 157, 600, {"Level 2", Band{127, 570, 187, 630}}},
    {Digit::level, 3, "spr_3", 224, 600, {"Level 3", Band{194, 570, 254, 630}}},
    {Digit::level, 4, "spr_4", 291, 600, {"Level 4", Band{261, 570, 321, 630}}},
    {Digit::level, 5, "spr_5", 358, 600, {"Level 5", Band{328, 570, 388, 630}}},
    {Digit::level, 6, "spr_6", 424, 600, {"Level 6", Band{394, 570, 454, 630}}},
    {Digit::level, 7, "spr_7", 490, 600, {"Level 7", Band{460, 570, 520, 630}}},
    {Digit::level, 8, "spr_8", 556, 600, {"Level 8", Band{526, 570, 586, 630}}},
}};

constexpr TapBand reset_everything{N_("Reset Everything"), across(700, 800)};
constexpr TapBand main_menu{N_("Main Menu"), across(800, 900)};

// The code that button b makes of a table code: one digit replaced, the others kept.
Code apply(const Button& b, Code code) {
    const int level = b.digit == Digit::level ? b.value : *code_level(code);
    const int difficulty = b.digit == Digit::difficulty ? b.value : *code_difficulty(code);
    return make_code(level, *code_day(code), difficulty);
}

bool is_current(const Button& b, Code code) {
    return (b.digit == Digit::level ? code_level(code) : code_difficulty(code)) == b.value;
}

// The words of a button in the chosen language: a level button's name is
// "Level N" with its number.
std::string button_name(const Button& b) {
    return b.digit == Digit::level ? trf("Level %d", {std::int64_t{b.value}}) : tr(b.tap.name);
}

}  // namespace

// Loads the code in force; the screen takes taps at once.
void SettingsScreen::on_create() {
    store().open();
    g().progress = store().read_int("save1", "Progress", default_code);
    store().close();
}

// Main menu, the eleven buttons and reset, tested in order; every touch clicks afterwards.
void SettingsScreen::on_touch(double x, double y) {
    if (main_menu.hit(x, y)) lead_to(Screen::start_control);
    for (const Button& b : buttons)
        if (b.tap.hit(x, y) && is_programme_code(g().progress)) store_code(apply(b, g().progress));
    if (reset_everything.hit(x, y)) {
        lead_to(Screen::reset_control);
        end_self();
    }
    click();
}

// Puts a code in force and stores it at once, in one use of the file.
void SettingsScreen::store_code(std::int64_t code) {
    g().progress = code;
    store().open();
    store().write_int("save1", "Progress", code);
    store().close();
}

// Title, the two rows of buttons with the current choice marked, reset and main menu.
void SettingsScreen::on_draw() {
    draw_title_line(rt());
    const bool valid = is_programme_code(g().progress);
    text(230, 330, 2, Align::left, tr("Adjust Difficulty"));
    for (const Button& b : buttons)
        if (valid && b.digit == Digit::difficulty) image(b.image, is_current(b, g().progress) ? 0 : 1, b.x, b.y);
    text(230, 500, 2, Align::left, tr("Adjust Level"));
    for (const Button& b : buttons)
        if (valid && b.digit == Digit::level) image(b.image, is_current(b, g().progress) ? 0 : 1, b.x, b.y);
    image("spr_reset_everthing", 0, 320, 750);
    image("spr_main_menu", 0, 320, 850);
    if (valid)
        for (const Button& b : buttons) control(button_name(b), b.tap.band, is_current(b, g().progress));
    control(reset_everything);
    control(main_menu);
}

}  // namespace trevlo
