/*
 * Shows the message and controls that close a training day and turns taps on them into an opened
 * link or a change of screen. The Closing value given at construction picks the screen's identity,
 * its wording and its set of bands, and stays the same afterwards. on_draw() and on_touch() share
 * the band constants and branch on which_ in the same way, so a change to one branch needs the
 * same change in the other.
 */
#include "programme/closing_screen.h"

#include "app/runtime.h"
#include "app/screens/title_line.h"
#include "platform/words.h"

namespace trevlo {
namespace {

// The level and programme screens carry the upsell, share and continue
// bands; the done screen the upsell, lower down, and continue.
constexpr TapBand upsell_high{N_("Get Leg Workout App"), across(600, 700)};
// Covers the same 700 to 800 strip as upsell_low, so a screen may test only one of the two;
// otherwise a single tap would both open the link and lead to sharing.
constexpr TapBand share{N_("Share"), across(700, 800)};
constexpr TapBand upsell_low{N_("Get Leg Workout App"), across(700, 800)};
constexpr TapBand carry_on{N_("Continue"), across(800, 900)};

}  // namespace

Screen closing_screen(Closing which) {
    switch (which) {
        case Closing::done: return Screen::training_control_5;
        case Closing::level_completed: return Screen::training_control_6;
        case Closing::programme_completed: return Screen::training_control_7;
    }
    // Reached only by a value that is none of the three enumerators, which is then treated as a
    // finished day.
    return Screen::training_control_5;
}

ClosingScreen::ClosingScreen(Closing which) : Controller(closing_screen(which)), which_(which) {}

// Starts unarmed for half a second.
void ClosingScreen::on_create() { arm_after(15); }

// Upsell, share and continue, tested from the top; every touch clicks afterwards.
void ClosingScreen::on_touch(double x, double y) {
    if (armed()) {
        const std::string& upsell = rt().settings.companion_url;
        if (which_ != Closing::done) {
            if (upsell_high.hit(x, y)) platform().links.open_url(upsell);
            if (share.hit(x, y)) lead_to(Screen::Facebook_Init);
            if (carry_on.hit(x, y)) {
                lead_to(Screen::record_control);
                // A tap on share may have led to this kind earlier, so continuing ends it too; the
                // done screen has no share band and leaves this out.
                rt().end_all(screen_kind(Screen::Facebook_Init));
            }
        } else {
            if (upsell_low.hit(x, y)) platform().links.open_url(upsell);
            if (carry_on.hit(x, y)) lead_to(Screen::record_control);
        }
    }
    click();
}

// Title, the screen's message and its controls.
void ClosingScreen::on_draw() {
    draw_title_line(rt());
    centred(320, 350, 3, message());
    if (which_ != Closing::done) {
        // Each picture is drawn at the middle height of its band, 650 for 600 to 700, so moving a
        // band means moving its picture as well.
        image("spr_upsell", 0, 320, 650);
        image("spr_fb", 0, 320, 750);
        away_control(upsell_high);
        away_control(share);
    } else {
        image("spr_upsell", 0, 320, 750);
        away_control(upsell_low);
    }
    image("spr_continue", 0, 320, 850);
    control(carry_on);
}

// The level-completed message names the level just trained.
std::string ClosingScreen::message() const {
    switch (which_) {
        case Closing::done:
            return crlf(
                tr("You're done for today!\n"
                   "Your feedback has been stored to adapt the program\n"
                   "to your preferences.\n"
                   "To SPEED UP your progress, download our COMPLETE\n"
                   "Leg Workout Mobile App."));
        case Closing::level_completed:
            // The level is read at each call, so 3 in g().level gives "Level 3 !". The whole
            // literal, odd blanks included, is the catalogue key: altering it here alone loses its
            // translation.
            return crlf(
                trf("Congratulations! \n"
                    "You've already completed Level %d !\n"
                    "To SPEED  UP your progress, download our COMPLETE\n"
                    "Leg Workout Mobile App.",
                    {std::int64_t{g().level}}));
        case Closing::programme_completed:
            return crlf(
                tr("Congratulations! \n"
                   "You have justed completed our 8 level program.\n"
                   "To continue training, download our COMPLETE\n"
                   "Leg Workout Mobile App."));
    }
    return {};
}

}  // namespace trevlo
