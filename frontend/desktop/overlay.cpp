/*
 * Runs the number dialogs and message boxes on top of one queue, while the text being typed lives
 * here in a parallel list. Touches on the number dialog are turned into the same keys as the
 * keyboard's, so both go through one handler. A message comes before an input, and answering an
 * input clears the focus for the one beneath it.
 */
#include "frontend/desktop/overlay.h"

namespace trevlo {

namespace dialog_layout {

const std::array<KeypadKey, 12>& keypad() {
    static const std::array<KeypadKey, 12> keys = [] {
        constexpr const char* labels[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "\u2212", "0", "\u2190"};
        constexpr DialogKey codes[12] = {DialogKey::d1, DialogKey::d2,    DialogKey::d3, DialogKey::d4,
                                         DialogKey::d5, DialogKey::d6,    DialogKey::d7, DialogKey::d8,
                                         DialogKey::d9, DialogKey::minus, DialogKey::d0, DialogKey::backspace};
        std::array<KeypadKey, 12> out{};
        for (int i = 0; i < 12; ++i) {
            // Three keys to a row, 136 apart across and 88 down: index 5, the key 6, is in column
            // 2 of row 1, so its box runs from 396, 488 to 516, 564.
            const double x = 124 + (i % 3) * 136.0;
            const double y = 400 + (i / 3) * 88.0;
            out[static_cast<std::size_t>(i)] = {codes[i], labels[i], Box{x, y, x + 120, y + 76}};
        }
        return out;
    }();
    return keys;
}

Box focus_stop_box(int stop) {
    if (stop >= 0 && stop < 12) return keypad()[static_cast<std::size_t>(stop)].box;
    return stop == 12 ? cancel : ok;
}

}  // namespace dialog_layout

std::optional<DialogKey> dialog_key_at(double x, double y) {
    for (const KeypadKey& k : dialog_layout::keypad())
        if (k.box.contains(x, y)) return k.key;
    if (dialog_layout::ok.contains(x, y)) return DialogKey::ok;
    if (dialog_layout::cancel.contains(x, y)) return DialogKey::cancel;
    return std::nullopt;
}

int OverlayDialogs::open_integer_input(const std::string& prompt, std::int64_t default_number) {
    // A field is added and removed together with its input in the queue, so that the last field
    // belongs to the newest input.
    fields_.emplace_back(default_number);
    focus_ = -1;
    return queue_.open_input(prompt, default_number);
}

void OverlayDialogs::show_message(const std::string& text) { queue_.add_message(text); }

std::optional<DialogAnswer> OverlayDialogs::take_answer() { return queue_.take_answer(); }

void OverlayDialogs::answer(bool confirmed) {
    // The value must be read before the field is popped. A cancelled input answers with 0.
    queue_.answer_newest(confirmed, confirmed ? fields_.back().value().value_or(0) : 0);
    fields_.pop_back();
    focus_ = -1;
}

bool OverlayDialogs::move_focus(int step) {
    if (!queue_.messages().empty() || queue_.inputs().empty()) return false;
    // The first move lands on stop 0 whichever way it goes. Later ones wrap; the added 14 is
    // needed because % keeps the sign in C++: from 0, a step of -1 gives -1, then 13.
    focus_ = focus_ < 0 ? 0
                        : ((focus_ + step) % dialog_layout::focus_stops + dialog_layout::focus_stops) %
                              dialog_layout::focus_stops;
    return true;
}

bool OverlayDialogs::press_focus() {
    if (focus_ < 0 || !queue_.messages().empty() || queue_.inputs().empty()) return false;
    if (focus_ < 12) return key(dialog_layout::keypad()[static_cast<std::size_t>(focus_)].key);
    return key(focus_ == 12 ? DialogKey::cancel : DialogKey::ok);
}

bool OverlayDialogs::touch(double x, double y) {
    if (!queue_.messages().empty()) {
        if (message_layout::ok.contains(x, y)) queue_.dismiss_message();
        return true;
    }
    if (queue_.inputs().empty()) return false;
    // A touch between the keys does nothing but still counts as taken.
    if (const auto k = dialog_key_at(x, y)) key(*k);
    return true;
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
            if (!field.can_confirm()) return false;
            answer(true);
            break;
        case DialogKey::cancel: answer(false); break;
        // Works because d0 to d9 stand in order in the enum: d7 less d0 is 7.
        default: field.digit(static_cast<int>(k) - static_cast<int>(DialogKey::d0)); break;
    }
    return true;
}

OverlayView OverlayDialogs::view() const {
    OverlayView v;
    if (!queue_.inputs().empty()) {
        const IntegerInput& field = fields_.back();
        v.dialog = DialogView{queue_.inputs().back().prompt, field.text(), field.can_confirm(), focus_};
    }
    if (!queue_.messages().empty()) v.message = queue_.messages().front();
    return v;
}

}  // namespace trevlo
