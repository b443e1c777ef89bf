// The frames a front end hands to a painter that keeps what it was handed
// (the browser page): only the items that changed since the frame it shows,
// each resolved afresh, the others kept as they were resolved (their texts
// not measured again), with the one rectangle to paint again. A cleared
// painter (resized, its fonts arrived) or a frame that changed more than
// items is handed whole.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "frontend/shared/frame_view.h"

namespace trevlo {

// One frame to hand over.
struct Handover {
    // Every item is handed over, and the painter keeps none of the frame before.
    bool whole = true;
    // The items handed over, in drawing order, by their place in the frame.
    std::vector<std::size_t> items;
    // The pixels to paint again; none for the whole canvas.
    std::optional<PixelBox> area;
};

class FrameHandover {
public:
    // What to hand over for `now` at the viewport; none when the painter
    // already shows it. `cleared`: the painter lost what it showed (also
    // when the viewport changed, which hands the frame whole).
    std::optional<Handover> next(const Viewport& viewport, ShownFrame now, TextMeasure& measure, bool cleared);

    // The frame handed over last, as shown and as resolved.
    const ShownFrame* shown() const { return shown_ ? &*shown_ : nullptr; }
    const ResolvedFrame& resolved() const { return resolved_; }

private:
    std::optional<ShownFrame> shown_;
    ResolvedFrame resolved_;
};

}  // namespace trevlo
