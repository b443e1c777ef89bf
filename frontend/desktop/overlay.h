// Where the desktop draws its dialogs (platform/sdl/overlay_dialogs) over the
// canvas: the integer input with its keypad, and the message box. Their
// layout is in canvas units, so they scale with the window like the screens
// under them.
#pragma once

#include <array>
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
inline constexpr Box panel{60, 320, 580, 640};
inline constexpr double text_top = 360;
inline constexpr double text_width = 460;
inline constexpr double text_size = 28;
inline constexpr Box ok{220, 540, 420, 610};
}  // namespace message_layout

// The key under a canvas position on the integer-input dialog.
std::optional<DialogKey> dialog_key_at(double x, double y);

// A touch-down at a canvas position on the dialogs: presses the key under
// it; true while a dialog is up, which takes every touch.
bool touch_dialogs(OverlayDialogs& dialogs, double x, double y);

// The dialogs up, as the renderer draws them.
OverlayView dialogs_view(const OverlayDialogs& dialogs);

}  // namespace trevlo
