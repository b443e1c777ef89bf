#include "settings/settings_screen.h"

#include <array>
#include <string_view>

#include "app/runtime.h"
#include "app/screens/title_line.h"
#include "programme/programme_table.h"
#include "settings/reset_confirmation.h"

namespace trevlo {
namespace {

enum class Digit { difficulty, level };

// One button: the digit it sets, its image, the words it shows and its band (strict on all sides).
struct Button {
    Digit digit;
    int value;
    std::string_view image;
    std::string_view name;
    double x;
    double y;
    double x_lo;
    double x_hi;
    double y_lo;
    double y_hi;
};

constexpr std::array<Button, 11> buttons{{
    {Digit::difficulty, 1, "spr_easy", "Easy", 140, 430, 60, 220, 400, 460},
    {Digit::difficulty, 2, "spr_normal", "Normal", 320, 430, 240, 400, 400, 460},
    {Digit::difficulty, 3, "spr_hard", "Hard", 500, 430, 420, 580, 400, 460},
    {Digit::level, 1, "spr_1", "Level 1", 90, 600, 60, 120, 570, 630},
    {Digit::level, 2, "spr_2", "Level 2", 157, 600, 127, 187, 570, 630},
    {Digit::level, 3, "spr_3", "Level 3", 224, 600, 194, 254, 570, 630},
    {Digit::level, 4, "spr_4", "Level 4", 291, 600, 261, 321, 570, 630},
    {Digit::level, 5, "spr_5", "Level 5", 358, 600, 328, 388, 570, 630},
    {Digit::level, 6, "spr_6", "Level 6", 424, 600, 394, 454, 570, 630},
    {Digit::level, 7, "spr_7", "Level 7", 490, 600, 460, 520, 570, 630},
    {Digit::level, 8, "spr_8", "Level 8", 556, 600, 526, 586, 570, 630},
}};

bool hits(const Button& b, double x, double y) { return within(x, b.x_lo, b.x_hi) && within(y, b.y_lo, b.y_hi); }

// The code that button b makes of a table code: one digit replaced, the others kept.
Code apply(const Button& b, Code code) {
    const int level = b.digit == Digit::level ? b.value : *code_level(code);
    const int difficulty = b.digit == Digit::difficulty ? b.value : *code_difficulty(code);
    return make_code(level, *code_day(code), difficulty);
}

bool is_current(const Button& b, Code code) {
    return (b.digit == Digit::level ? code_level(code) : code_difficulty(code)) == b.value;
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
    if (within(y, 800, 900)) rt().switch_room(Room::rm_start);
    for (const Button& b : buttons)
        if (hits(b, x, y) && is_programme_code(g().progress)) store_code(apply(b, g().progress));
    if (within(y, 700, 800)) {
        rt().create<ResetConfirmation>();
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
    text(230, 330, 2, Align::left, "Adjust Difficulty");
    for (const Button& b : buttons)
        if (valid && b.digit == Digit::difficulty) image(b.image, is_current(b, g().progress) ? 0 : 1, b.x, b.y);
    text(230, 500, 2, Align::left, "Adjust Level");
    for (const Button& b : buttons)
        if (valid && b.digit == Digit::level) image(b.image, is_current(b, g().progress) ? 0 : 1, b.x, b.y);
    image("spr_reset_everthing", 0, 320, 750);
    image("spr_main_menu", 0, 320, 850);
    if (valid)
        for (const Button& b : buttons)
            control(b.name, Band{b.x_lo, b.y_lo, b.x_hi, b.y_hi}, is_current(b, g().progress));
    control("Reset Everything", across(700, 800));
    control("Main Menu", across(800, 900));
}

}  // namespace trevlo
