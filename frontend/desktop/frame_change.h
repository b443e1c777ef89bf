// Telling whether a frame shows something new: the draw commands with each
// image's animation frame resolved, and the overlays.
#pragma once

#include <optional>
#include <vector>

#include "app/controls.h"
#include "app/draw_list.h"
#include "frontend/desktop/overlay.h"

namespace trevlo {

struct ShownFrame {
    std::vector<DrawCommand> commands;  // sub-image -1 replaced by the frame it shows
    OverlayView overlays;
    // The band the keyboard's focus ring stands on, when it is shown.
    std::optional<Band> focus;
    bool operator==(const ShownFrame&) const = default;
};

ShownFrame shown_frame(const DrawList& list, const OverlayView& overlays, std::optional<Band> focus = std::nullopt);

// When two frames differ only in the sub-images of images drawn at the same
// places: the positions of those image commands in both frames' lists; none
// when anything else differs.
std::optional<std::vector<std::size_t>> animation_changes(const ShownFrame& before, const ShownFrame& now);

}  // namespace trevlo
