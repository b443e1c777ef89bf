/*
 * Compares the incoming frame with the one kept from the last handover, resolves the changed items
 * or the lot, and stores the result as the base for the next call. The kept frame and its resolved
 * form share item indices, so they are replaced together. When nothing changed, both stay as they
 * were.
 */
#include "frontend/shared/frame_handover.h"

#include <utility>

namespace trevlo {

std::optional<Handover> FrameHandover::next(const Viewport& viewport, ShownFrame now, TextMeasure& measure,
                                            bool cleared) {
    const bool whole = cleared || !shown_ || resolved_.viewport != viewport;
    const FrameChange change = frame_change(whole ? nullptr : &*shown_, now);
    if (change.kind == FrameChange::Kind::none) return std::nullopt;
    Handover out;
    ResolvedFrame resolved{viewport, {}};
    if (change.kind == FrameChange::Kind::items) {
        // Only the changed items are resolved again; the others keep their places.
        resolved.items = resolved_.items;
        ShownFrame changed;
        for (const std::size_t i : change.changed) changed.items.push_back(now.items[i]);
        // Item k of this partial frame belongs at place change.changed[k] of the full one.
        ResolvedFrame fresh = resolve_frame(viewport, changed, measure);
        for (std::size_t k = 0; k < change.changed.size(); ++k)
            resolved.items[change.changed[k]] = std::move(fresh.items[k]);
        out.whole = false;
        out.items = change.changed;
        // Compares against the old resolved_, so it runs before that is replaced.
        out.area = repaint_box(resolved_, resolved, change);
    } else {
        resolved = resolve_frame(viewport, now, measure);
        out.items.resize(now.items.size());
        for (std::size_t i = 0; i < out.items.size(); ++i) out.items[i] = i;
    }
    shown_ = std::move(now);
    resolved_ = std::move(resolved);
    return out;
}

}  // namespace trevlo
