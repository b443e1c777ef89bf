/*
 * Maps canvas positions to dialog keys, and the dialogs' state to the view the renderer draws. A
 * touch goes through touch_dialogs(), which serves a message first and otherwise looks for a key
 * of the number dialog. Hit-testing uses the layout's own boxes, so a key is pressed where it is
 * drawn.
 */
#include "frontend/desktop/overlay.h"

#include <algorithm>

namespace trevlo {

namespace dialog_layout {

const std::array<KeypadKey, 12>& keypad() {
    static const std::array<KeypadKey, 12> keys = [] {
        constexpr const char* labels[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "\u2212", "0", "\u2190"};
        std::array<KeypadKey, 12> out{};
        for (int i = 0; i < 12; ++i) {
            // Keys of 120 by 76 stand 136 and 88 apart, so a touch in the gaps hits none; "5" (i =
            // 4) is at x 260, y 488.
            const double x = 124 + (i % 3) * 136.0;
            const double y = 400 + (i / 3) * 88.0;
            const auto at = static_cast<std::size_t>(i);
            out[at] = {dialog_focus_order[at], labels[i], Box{x, y, x + 120, y + 76}};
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

namespace message_layout {

MessageBox message_box(std::size_t lines) {
    // Room for the lines more, half above and half below, but never past a margin of the canvas.
    constexpr double margin = 16;
    // The growth is the same on both sides, so the side with less room limits it.
    constexpr double most_extra = 2 * std::min(panel.y0 - margin, canvas_height - margin - panel.y1);
    // Six lines are two too many: 72.8 units more, so the panel's top and the text rise by 36.4
    // and OK sinks by 36.4.
    const double more = lines > fitting_lines ? static_cast<double>(lines - fitting_lines) * line_advance : 0;
    const double half = std::min(more, most_extra) / 2;
    return MessageBox{Box{panel.x0, panel.y0 - half, panel.x1, panel.y1 + half}, text_top - half,
                      Box{ok.x0, ok.y0 + half, ok.x1, ok.y1 + half}};
}

}  // namespace message_layout

bool touch_dialogs(OverlayDialogs& dialogs, double x, double y, std::size_t message_lines) {
    if (!dialogs.up()) return false;
    // A message is drawn over the number dialog, so the keypad under it gets no touch.
    if (dialogs.message()) {
        if (message_layout::message_box(message_lines).ok.contains(x, y)) dialogs.key(DialogKey::ok);
    } else if (const auto k = dialog_key_at(x, y)) {
        dialogs.key(*k);
    }
    return true;
}

OverlayView dialogs_view(const OverlayDialogs& dialogs) {
    OverlayView v;
    if (const auto d = dialogs.number_dialog()) v.dialog = DialogView{d->prompt, d->field, d->can_confirm, d->focus};
    v.message = dialogs.message();
    return v;
}

}  // namespace trevlo
