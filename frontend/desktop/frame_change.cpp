/*
 * Freezes a draw list into a snapshot that can be compared, then compares two snapshots position
 * by position, which tells a mere animation step from a larger change.
 */
#include "frontend/desktop/frame_change.h"

#include "frontend/art/art.h"

namespace trevlo {

ShownFrame shown_frame(const DrawList& list, const OverlayView& overlays, std::optional<Band> focus) {
    ShownFrame f{list.commands, overlays, focus};
    for (DrawCommand& c : f.commands)
        if (c.kind == DrawCommand::Kind::image) c.subimage = art::resolve_subimage(c.image, c.subimage, list.frame);
    return f;
}

std::optional<std::vector<std::size_t>> animation_changes(const ShownFrame& before, const ShownFrame& now) {
    if (before.overlays != now.overlays || before.focus != now.focus || before.commands.size() != now.commands.size())
        return std::nullopt;
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < now.commands.size(); ++i) {
        const DrawCommand& a = before.commands[i];
        const DrawCommand& b = now.commands[i];
        if (a == b) continue;
        // Changed text or a moved image ends the whole comparison at once, dropping the positions
        // already gathered. Equal snapshots give an empty list instead, not none.
        if (a.kind != DrawCommand::Kind::image || b.kind != DrawCommand::Kind::image || a.image != b.image ||
            a.x != b.x || a.y != b.y)
            return std::nullopt;
        changed.push_back(i);
    }
    return changed;
}

}  // namespace trevlo
