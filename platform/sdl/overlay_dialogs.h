// The dialogs that the desktop window draws over its canvas: the integer
// input with its keypad, and the message box. The window hands in the keys
// pressed (typed, or touched on the keypad it draws) and draws what is up.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_queue.h"
#include "platform/sdl/integer_input.h"
#include "platform/services.h"

namespace trevlo {

// What a touch or a key does to the integer input.
enum class DialogKey { d0, d1, d2, d3, d4, d5, d6, d7, d8, d9, minus, backspace, ok, cancel };

// The number dialog's keys in the order the keyboard's focus goes over them:
// the keypad's 1 to 9, then minus, 0 and backspace, then Cancel and OK.
inline constexpr std::array<DialogKey, 14> dialog_focus_order = {
    DialogKey::d1, DialogKey::d2,        DialogKey::d3,     DialogKey::d4, DialogKey::d5,
    DialogKey::d6, DialogKey::d7,        DialogKey::d8,     DialogKey::d9, DialogKey::minus,
    DialogKey::d0, DialogKey::backspace, DialogKey::cancel, DialogKey::ok};

// The number dialog up, as it is drawn.
struct NumberDialogShown {
    std::string prompt;
    std::string field;
    bool can_confirm = true;
    // The key of dialog_focus_order the keyboard's focus is on; -1 for none.
    int focus = -1;
};

// The app's dialogs as overlays: the newest integer input and the oldest
// message box are up, the message box over the input; while one is up it
// takes every touch.
class OverlayDialogs final : public Dialogs {
public:
    int open_integer_input(const std::string& prompt, std::int64_t default_number) override;
    void show_message(const std::string& text) override;
    std::optional<DialogAnswer> take_answer() override;

    bool up() const { return queue_.up(); }
    // A key of the keyboard or the keypad, while up(); false when it means
    // nothing here. A message box takes OK and Cancel, which put it away.
    bool key(DialogKey k);
    // Tab and the arrows over the number dialog's keys: the first shows the
    // focus on the first key; Space presses the key it is on. False when no
    // number dialog is up (or a message box stands over it).
    bool move_focus(int step);
    bool press_focus();
    // Enter: OK, the answer as typed; but Cancel while the focus is on
    // Cancel, so that Enter never confirms an answer the person turned from.
    bool enter();

    // The newest number dialog, when one is open.
    std::optional<NumberDialogShown> number_dialog() const;
    // The oldest message box, when one is open; it stands over the number dialog.
    std::optional<std::string> message() const;

private:
    void answer(bool confirmed);

    DialogQueue queue_;
    // The focus over the newest number dialog's keys (see NumberDialogShown::focus).
    int focus_ = -1;
    // The number field of each input open, in the queue's order.
    std::vector<IntegerInput> fields_;
};

}  // namespace trevlo
