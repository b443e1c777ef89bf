/*
 * Routes keys to whichever dialog is on top and keeps the typed text and the keyboard's focus for
 * the number inputs. Each open input has an entry in both queue_ and fields_, added and removed
 * together, so the back of one belongs to the back of the other. Touched keys, Space and Enter all
 * end in key(), which gives a message box precedence.
 */
#include "platform/sdl/overlay_dialogs.h"

namespace trevlo {

namespace {

constexpr int focus_stops = static_cast<int>(dialog_focus_order.size());

}  // namespace

int OverlayDialogs::open_integer_input(const std::string& prompt, std::int64_t default_number) {
    fields_.emplace_back(default_number);
    // The focus belongs to the newest input only, so opening or answering one clears it.
    focus_ = -1;
    return queue_.open_input(prompt, default_number);
}

void OverlayDialogs::show_message(const std::string& text) { queue_.add_message(text); }

std::optional<DialogAnswer> OverlayDialogs::take_answer() { return queue_.take_answer(); }

void OverlayDialogs::answer(bool confirmed) {
    // The value is read before its field is popped; a cancelled input answers with 0.
    queue_.answer_newest(confirmed, confirmed ? fields_.back().value().value_or(0) : 0);
    fields_.pop_back();
    focus_ = -1;
}

bool OverlayDialogs::move_focus(int step) {
    if (!queue_.messages().empty() || queue_.inputs().empty()) return false;
    // Wraps both ways. A step of -1 from 0 gives -1 % 14 + 14, which is 13, the last key; adding
    // focus_stops is needed because the remainder of a negative number is negative in C++.
    focus_ = focus_ < 0 ? 0 : ((focus_ + step) % focus_stops + focus_stops) % focus_stops;
    return true;
}

bool OverlayDialogs::press_focus() {
    if (focus_ < 0 || !queue_.messages().empty() || queue_.inputs().empty()) return false;
    return key(dialog_focus_order[static_cast<std::size_t>(focus_)]);
}

bool OverlayDialogs::enter() {
    const bool on_cancel = focus_ >= 0 && queue_.messages().empty() && !queue_.inputs().empty() &&
                           dialog_focus_order[static_cast<std::size_t>(focus_)] == DialogKey::cancel;
    return key(on_cancel ? DialogKey::cancel : DialogKey::ok);
}

bool OverlayDialogs::key(DialogKey k) {
    if (!queue_.messages().empty()) {
        if (k != DialogKey::ok && k != DialogKey::cancel) return false;
        queue_.dismiss_message();
        return true;
    }
    if (queue_.inputs().empty()) return false;
    IntegerInput& field = fields_.back();
    switch (k) {
        case DialogKey::minus: field.minus(); break;
        case DialogKey::backspace: field.backspace(); break;
        case DialogKey::ok:
            // With no number in the field OK is refused and the dialog stays up.
            if (!field.can_confirm()) return false;
            answer(true);
            break;
        case DialogKey::cancel: answer(false); break;
        // Only the digits are left here, and the enum lists d0 to d9 in a row, so the distance
        // from d0 is the digit.
        default: field.digit(static_cast<int>(k) - static_cast<int>(DialogKey::d0)); break;
    }
    return true;
}

std::optional<NumberDialogShown> OverlayDialogs::number_dialog() const {
    if (queue_.inputs().empty()) return std::nullopt;
    const IntegerInput& field = fields_.back();
    return NumberDialogShown{queue_.inputs().back().prompt, field.text(), field.can_confirm(), focus_};
}

std::optional<std::string> OverlayDialogs::message() const {
    if (queue_.messages().empty()) return std::nullopt;
    return queue_.messages().front();
}

}  // namespace trevlo
