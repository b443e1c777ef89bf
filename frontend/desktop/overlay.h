// The dialogs that the desktop draws over the canvas: the integer input with
// its keypad, and the message box. Their layout is in canvas units, so they
// scale with the window like the screens under them.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "frontend/desktop/integer_input.h"
#include "frontend/shared/frame_view.h"
#include "platform/dialog_queue.h"
#include "platform/services.h"

namespace trevlo {

struct Box {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    bool contains(double x, double y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    bool operator==(const Box&) const = default;
};

// What a touch or a key does to the integer input.
enum class DialogKey { d0, d1, d2, d3, d4, d5, d6, d7, d8, d9, minus, backspace, ok, cancel };

struct KeypadKey {
    DialogKey key;
    const char* label;
    Box box;
};

namespace dialog_layout {
inline constexpr Box panel{40, 100, 600, 904};
inline constexpr double prompt_top = 140;
inline constexpr double prompt_width = 500;
inline constexpr double prompt_size = 26;
inline constexpr Box field{110, 300, 530, 380};
inline constexpr double field_size = 44;
inline constexpr double key_size = 34;
inline constexpr Box cancel{90, 772, 310, 852};
inline constexpr Box ok{330, 772, 550, 852};
// The keypad: 1 to 9, then minus, 0 and backspace.
const std::array<KeypadKey, 12>& keypad();
// The box of a key the focus can be on: the keypad's twelve, Cancel, OK.
inline constexpr int focus_stops = 14;
Box focus_stop_box(int stop);
}  // namespace dialog_layout

namespace message_layout {
inline constexpr Box panel{60, 320, 580, 640};
inline constexpr double text_top = 360;
inline constexpr double text_width = 460;
inline constexpr double text_size = 28;
inline constexpr Box ok{220, 540, 420, 610};
}  // namespace message_layout

// The key under a canvas position on the integer-input dialog.
std::optional<DialogKey> dialog_key_at(double x, double y);

// The app's dialogs as overlays: the newest integer input and the oldest
// message box are up, the message box over the input; while one is up it
// takes every touch.
class OverlayDialogs final : public Dialogs {
public:
    int open_integer_input(const std::string& prompt, std::int64_t default_number) override;
    void show_message(const std::string& text) override;
    std::optional<DialogAnswer> take_answer() override;

    bool up() const { return queue_.up(); }
    // A touch-down at a canvas position, while up(); false when none is up.
    bool touch(double x, double y);
    // A key of the keyboard, while up(); false when it means nothing here.
    bool key(DialogKey k);
    // Tab and the arrows over the number dialog's keys, Cancel and OK: the
    // first shows the focus on the first key; Space presses the key it is on.
    // False when no number dialog is up.
    bool move_focus(int step);
    bool press_focus();
    OverlayView view() const;

private:
    void answer(bool confirmed);

    DialogQueue queue_;
    // The focus over the newest number dialog's keys (see DialogView::focus).
    int focus_ = -1;
    // The number field of each input open, in the queue's order.
    std::vector<IntegerInput> fields_;
};

}  // namespace trevlo
