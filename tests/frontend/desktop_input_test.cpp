// The integer-input dialog's field and keypad, and the overlays' hold on the
// touches while they are up.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "frontend/desktop/overlay.h"

namespace trevlo {
namespace {

// The negative side reaches one further than the positive, 9223372036854775808 against
// 9223372036854775807, so the cases at the two ends differ by one and changing the sign of int_min
// has no exact result.
constexpr auto int_max = std::numeric_limits<std::int64_t>::max();
constexpr auto int_min = std::numeric_limits<std::int64_t>::min();

// Keys: 0-9 digits, '-' minus, '<' backspace.
IntegerInput typed(std::int64_t def, const std::string& keys) {
    // The field starts untouched with the default, and the keys go in one at a time from left to
    // right, so the first key meets the default and later ones meet what was typed.
    IntegerInput in(def);
    for (const char k : keys) {
        // Any character other than '-' and '<' goes in as a digit by its distance from '0', so key
        // strings should hold nothing else.
        if (k == '-')
            in.minus();
        else if (k == '<')
            in.backspace();
        else
            in.digit(k - '0');
    }
    return in;
}

TEST(DesktopIntegerInput, FieldRules) {
    // An empty value means the text is not a number, as with "" or a lone "-". The same member
    // also gives the expected can_confirm().
    struct Case {
        std::int64_t def;
        const char* keys;
        const char* text;
        std::optional<std::int64_t> value;
    };
    // Holding at a limit changes the stored number, not just its display. In the last case twenty
    // nines stop at 9223372036854775807, and backspace then removes its final 7, leaving
    // 922337203685477580.
    const Case cases[] = {
        {10, "", "10", 10},  // opens with the default
        {10, "2", "2", 2},   // a digit replaces the untouched default
        {10, "25", "25", 25},
        {10, "<", "1", 1},             // backspace edits the default
        {10, "<<", "", std::nullopt},  // an empty field holds no number
        {10, "<<7", "7", 7},
        {10, "-", "-", std::nullopt},  // minus first starts a negative number
        {10, "-5", "-5", -5},
        {10, "5-", "-5", -5},  // later, minus changes the sign
        {10, "5--", "5", 5},
        {10, "0", "0", 0},
        {10, "007", "7", 7},  // no leading zeros
        {10, "-07", "-7", -7},
        {-3, "", "-3", -3},
        {10, "9223372036854775807", "9223372036854775807", int_max},
        {10, "9223372036854775808", "9223372036854775807", int_max},  // held at the largest
        {10, "99999999999999999999999", "9223372036854775807", int_max},
        {10, "-9223372036854775808", "-9223372036854775808", int_min},
        {10, "-9999999999999999999999", "-9223372036854775808", int_min},
        {10, "-9223372036854775808-", "9223372036854775807", int_max},  // its opposite does not fit
        {10, "99999999999999999999<", "922337203685477580", 922337203685477580},
    };
    for (const Case& c : cases) {
        const IntegerInput in = typed(c.def, c.keys);
        EXPECT_EQ(in.text(), c.text) << "default " << c.def << ", keys " << c.keys;
        EXPECT_EQ(in.value(), c.value) << "default " << c.def << ", keys " << c.keys;
        EXPECT_EQ(in.can_confirm(), c.value.has_value()) << c.keys;
    }
}

TEST(DesktopIntegerInput, DigitsOutsideZeroToNineAreIgnored) {
    IntegerInput in(10);
    in.digit(10);
    in.digit(-1);
    EXPECT_EQ(in.text(), "10");
    // An ignored digit must not count as an edit either: the next valid digit still has to replace
    // the 10 rather than follow it.
    EXPECT_TRUE(in.untouched());
}

// The centre of the box of a keypad key.
std::pair<double, double> centre_of(DialogKey key) {
    // Keys found on the keypad give their true centre. OK gives the middle of its width at the
    // fixed height 800, and any other key falls through to Cancel, so 800 has to stay inside the
    // OK box for the touches here to land.
    for (const KeypadKey& k : dialog_layout::keypad())
        if (k.key == key) return {(k.box.x0 + k.box.x1) / 2, (k.box.y0 + k.box.y1) / 2};
    if (key == DialogKey::ok) return {(dialog_layout::ok.x0 + dialog_layout::ok.x1) / 2, 800};
    return {(dialog_layout::cancel.x0 + dialog_layout::cancel.x1) / 2, 800};
}

TEST(DesktopOverlayDialogs, TheKeypadTypesAndOkAnswersWithTheNumber) {
    OverlayDialogs d;
    const int id = d.open_integer_input("How many?", 10);
    ASSERT_TRUE(d.up());
    // ASSERT ends the test here on failure, because the next lines dereference the optional
    // dialog.
    ASSERT_TRUE(dialogs_view(d).dialog);
    EXPECT_EQ(dialogs_view(d).dialog->prompt, "How many?");
    EXPECT_EQ(dialogs_view(d).dialog->field, "10");
    // The field goes from 10 to 3, then 35, then -35, as minus after a digit changes the sign.
    for (const DialogKey k : {DialogKey::d3, DialogKey::d5, DialogKey::minus}) {
        const auto [x, y] = centre_of(k);
        EXPECT_TRUE(touch_dialogs(d, x, y));
    }
    EXPECT_EQ(dialogs_view(d).dialog->field, "-35");
    EXPECT_FALSE(d.take_answer()) << "no answer before OK";
    const auto [x, y] = centre_of(DialogKey::ok);
    touch_dialogs(d, x, y);
    const auto a = d.take_answer();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->id, id);
    EXPECT_TRUE(a->confirmed);
    EXPECT_EQ(a->number, -35);
    EXPECT_FALSE(d.up());
    // Taking an answer removes it, so each is delivered once.
    EXPECT_FALSE(d.take_answer());
}

TEST(DesktopOverlayDialogs, CancelAnswersUnconfirmed) {
    OverlayDialogs d;
    const int id = d.open_integer_input("How many?", 10);
    EXPECT_TRUE(d.key(DialogKey::cancel));
    const auto a = d.take_answer();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->id, id);
    EXPECT_FALSE(a->confirmed);
}

TEST(DesktopOverlayDialogs, EnterConfirmsUnlessTheFocusIsOnCancel) {
    for (const bool on_cancel : {false, true}) {
        // A new set of dialogs for each pass, since Enter answers the input and closes it.
        OverlayDialogs d;
        d.open_integer_input("How many?", 10);
        // Back from the first key: OK, then Cancel; or forward onto the keypad's 1.
        const int steps = on_cancel ? 13 : 1;
        // The first step lands on index 0 and each further one adds 1, so 13 steps reach index 12,
        // Cancel.
        for (int i = 0; i < steps; ++i) d.move_focus(1);
        ASSERT_EQ(dialogs_view(d).dialog->focus, on_cancel ? 12 : 0);
        EXPECT_TRUE(d.enter());
        const auto a = d.take_answer();
        ASSERT_TRUE(a);
        EXPECT_EQ(a->confirmed, !on_cancel) << (on_cancel ? "on Cancel" : "on a key of the keypad");
        if (a->confirmed) {
            // Still the default: Enter with the focus on the keypad's 1 confirms the field and
            // does not type a 1.
            EXPECT_EQ(a->number, 10);
        }
    }
}

TEST(DesktopOverlayDialogs, OkDoesNothingWhileTheFieldIsEmpty) {
    OverlayDialogs d;
    d.open_integer_input("How many?", 7);
    // The default 7 has one digit, so a single backspace empties the field.
    d.key(DialogKey::backspace);
    EXPECT_FALSE(dialogs_view(d).dialog->can_confirm);
    // A refused key returns false and leaves the input open with no answer queued.
    EXPECT_FALSE(d.key(DialogKey::ok));
    EXPECT_TRUE(d.up());
    EXPECT_FALSE(d.take_answer());
}

TEST(DesktopOverlayDialogs, TouchesBesideTheKeysAreTakenAndDoNothing) {
    OverlayDialogs d;
    d.open_integer_input("How many?", 10);
    // Between keys, on the prompt, and on the canvas outside the panel.
    for (const auto& [x, y] : {std::pair{252.0, 430.0}, std::pair{320.0, 200.0}, std::pair{10.0, 900.0}}) {
        // True means the touch was consumed, even though no key lies there, so it does not go on
        // to the app.
        EXPECT_TRUE(touch_dialogs(d, x, y)) << x << "," << y;
        EXPECT_FALSE(dialog_key_at(x, y)) << x << "," << y;
    }
    EXPECT_EQ(dialogs_view(d).dialog->field, "10");
    EXPECT_TRUE(d.up());
}

TEST(DesktopOverlayDialogs, WithNothingUpTouchesGoToTheApp) {
    OverlayDialogs d;
    EXPECT_FALSE(d.up());
    // The opposite of the case above: false leaves the touch to the app.
    EXPECT_FALSE(touch_dialogs(d, 320, 640));
    EXPECT_FALSE(d.key(DialogKey::d1));
}

TEST(DesktopOverlayDialogs, TheNewestInputIsUpAndAnswersGoInTurn) {
    OverlayDialogs d;
    const int first = d.open_integer_input("First", 1);
    const int second = d.open_integer_input("Second", 2);
    EXPECT_EQ(dialogs_view(d).dialog->prompt, "Second");
    d.key(DialogKey::ok);
    EXPECT_EQ(dialogs_view(d).dialog->prompt, "First");
    d.key(DialogKey::ok);
    // Both inputs are confirmed before either answer is taken. Answers come out in the order they
    // were given, second then first, which here is the reverse of the order of opening.
    EXPECT_EQ(d.take_answer()->id, second);
    EXPECT_EQ(d.take_answer()->id, first);
}

TEST(DesktopOverlayDialogs, AMessageBoxStandsOverTheInputUntilItsOk) {
    OverlayDialogs d;
    d.open_integer_input("How many?", 10);
    d.show_message("One");
    d.show_message("Two");
    // Messages show oldest first, unlike inputs, where the newest is on top.
    EXPECT_EQ(dialogs_view(d).message, "One");
    // A keypad key under the message box does not reach the input.
    const auto [kx, ky] = centre_of(DialogKey::d5);
    touch_dialogs(d, kx, ky);
    // The input stays in the view beneath the message, so its field can be checked for the stray
    // 5.
    EXPECT_EQ(dialogs_view(d).dialog->field, "10");
    const Box ok = message_layout::ok;
    touch_dialogs(d, (ok.x0 + ok.x1) / 2, (ok.y0 + ok.y1) / 2);
    EXPECT_EQ(dialogs_view(d).message, "Two");
    // The same OK key goes to the message while one is up, and would confirm the input only after
    // the last message is gone.
    EXPECT_TRUE(d.key(DialogKey::ok));
    EXPECT_FALSE(dialogs_view(d).message);
    EXPECT_TRUE(dialogs_view(d).dialog);
    EXPECT_FALSE(d.take_answer()) << "OK of a message box answers no input";
}

TEST(DesktopOverlayDialogs, KeypadKeysDoNotOverlapAndStayOnThePanel) {
    // The index printed on failure follows this order: the keypad keys, then OK, Cancel and the
    // field.
    const auto& keys = dialog_layout::keypad();
    std::vector<Box> boxes;
    for (const KeypadKey& k : keys) boxes.push_back(k.box);
    boxes.push_back(dialog_layout::ok);
    boxes.push_back(dialog_layout::cancel);
    boxes.push_back(dialog_layout::field);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        EXPECT_TRUE(a.x0 >= dialog_layout::panel.x0 && a.x1 <= dialog_layout::panel.x1 &&
                    a.y0 >= dialog_layout::panel.y0 && a.y1 <= dialog_layout::panel.y1)
            << i;
        // Starting at i + 1 compares each pair once and no box with itself.
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& b = boxes[j];
            // Two boxes are apart if one ends before the other begins in x or in y. With <= they
            // may share an edge: one ending at x 200 and another starting at 200 pass.
            EXPECT_TRUE(a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0) << i << " and " << j;
        }
    }
}

}  // namespace
}  // namespace trevlo
