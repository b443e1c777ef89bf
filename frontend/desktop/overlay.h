// Where the desktop draws its dialogs (platform/sdl/overlay_dialogs) over the
// canvas: the integer input with its keypad, and the message box. Their
// layout is in canvas units, so they scale with the window like the screens
// under them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "frontend/shared/frame_view.h"
#include "platform/sdl/overlay_dialogs.h"

namespace trevlo {

struct Box {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    bool contains(double x, double y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    bool operator==(const Box&) const = default;
};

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
// The box of a key the focus can be on (dialog_focus_order): the keypad's twelve, Cancel, OK.
inline constexpr int focus_stops = static_cast<int>(dialog_focus_order.size());
Box focus_stop_box(int stop);
}  // namespace dialog_layout

namespace message_layout {
// The box of a message of up to fitting_lines lines.
inline constexpr Box panel{60, 320, 580, 640};
inline constexpr double text_top = 360;
inline constexpr double text_width = 460;
inline constexpr double text_size = 28;
inline constexpr double line_advance = text_size * 1.3;
inline constexpr Box ok{220, 540, 420, 610};
inline constexpr std::size_t fitting_lines = 4;

// Where a message of `lines` lines (wrapped at text_width) is drawn: the box
// above while they fit over the OK button, else taller by the lines more,
// about the same middle, so that OK never covers a line; within the canvas.
struct MessageBox {
    Box panel;
    double text_top = 0;
    Box ok;
};
MessageBox message_box(std::size_t lines);
}  // namespace message_layout

// The key under a canvas position on the integer-input dialog.
std::optional<DialogKey> dialog_key_at(double x, double y);

// A touch-down at a canvas position on the dialogs: presses the key under
// it; true while a dialog is up, which takes every touch. `message_lines`:
// the lines the message up is drawn in (its OK button's place).
bool touch_dialogs(OverlayDialogs& dialogs, double x, double y,
                   std::size_t message_lines = message_layout::fitting_lines);

// The dialogs up, as the renderer draws them.
OverlayView dialogs_view(const OverlayDialogs& dialogs);

}  // namespace trevlo
