#pragma once

#include "platform/engine/Vector2.h"

namespace ui {

/// An axis-aligned rectangle: min is the lower-left corner (y up).
struct Rect {
    engine::Vector2 min, max;

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    engine::Vector2 size() const { return max - min; }
    engine::Vector2 center() const { return (min + max) * 0.5f; }
    /// Edges included.
    bool Contains(engine::Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    /// Shares some area with `o`: rectangles that only touch along an edge do not overlap.
    bool Overlaps(const Rect& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
    bool operator==(const Rect&) const = default;
};

}  // namespace ui
