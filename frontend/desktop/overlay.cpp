#include "frontend/desktop/overlay.h"

namespace trevlo {

namespace dialog_layout {

const std::array<KeypadKey, 12>& keypad() {
    static const std::array<KeypadKey, 12> keys = [] {
        constexpr const char* labels[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "\u2212", "0", "\u2190"};
        constexpr DialogKey codes[12] = {DialogKey::d1, DialogKey::d2, DialogKey::d3,    DialogKey::d4,
                                         DialogKey::d5, DialogKey::d6, DialogKey::d7,    DialogKey::d8,
                                         DialogKey::d9, DialogKey::minus, DialogKey::d0, DialogKey::backspace};
        std::array<KeypadKey, 12> out{};
        for (int i = 0; i < 12; ++i) {
            const double x = 124 + (i % 3) * 136.0;
            const double y = 400 + (i / 3) * 88.0;
            out[static_cast<std::size_t>(i)] = {codes[i], labels[i], Box{x, y, x + 120, y + 76}};
        }
        return out;
    }();
    return keys;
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
    const int id = next_id_++;
    inputs_.push_back({id, prompt, IntegerInput(default_number)});
    return id;
}

void OverlayDialogs::show_message(const std::string& text) { messages_.push_back(text); }

std::optional<DialogAnswer> OverlayDialogs::take_answer() {
    if (answers_.empty()) return std::nullopt;
    DialogAnswer a = answers_.front();
    answers_.pop_front();
    return a;
}

void OverlayDialogs::answer(bool confirmed) {
    const Input& in = inputs_.back();
    answers_.push_back({in.id, confirmed, confirmed ? in.field.value().value_or(0) : 0});
    inputs_.pop_back();
}

bool OverlayDialogs::touch(double x, double y) {
    if (!messages_.empty()) {
        if (message_layout::ok.contains(x, y)) messages_.pop_front();
        return true;
    }
    if (inputs_.empty()) return false;
    if (const auto k = dialog_key_at(x, y)) key(*k);
    return true;
}

bool OverlayDialogs::key(DialogKey k) {
    if (!messages_.empty()) {
        if (k != DialogKey::ok && k != DialogKey::cancel) return false;
        messages_.pop_front();
        return true;
    }
    if (inputs_.empty()) return false;
    IntegerInput& field = inputs_.back().field;
    switch (k) {
        case DialogKey::minus: field.minus(); break;
        case DialogKey::backspace: field.backspace(); break;
        case DialogKey::ok:
            if (!field.can_confirm()) return false;
            answer(true);
            break;
        case DialogKey::cancel: answer(false); break;
        default: field.digit(static_cast<int>(k) - static_cast<int>(DialogKey::d0)); break;
    }
    return true;
}

OverlayView OverlayDialogs::view() const {
    OverlayView v;
    if (!inputs_.empty()) {
        const Input& in = inputs_.back();
        v.dialog = DialogView{in.prompt, in.field.text(), in.field.can_confirm()};
    }
    if (!messages_.empty()) v.message = messages_.front();
    return v;
}

}  // namespace trevlo
