#pragma once

#include "platform/skeleton/Point.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace skeleton {

/// Cuts a simple polygon (convex or not, either winding) into triangles by clipping ears.
class PolygonTriangulator {
public:
    /// Largest polygon accepted; attachments are hand-sized shapes, not meshes.
    static constexpr std::size_t kMaxVertices = 256;

    /// Three vertex indices per triangle, or nothing when the polygon has fewer than three corners, more than
    /// kMaxVertices, no area, or
    /// edges that cross or touch.
    static std::optional<std::vector<std::uint16_t>> Triangulate(std::span<const Point> polygon);
};

}  // namespace skeleton
