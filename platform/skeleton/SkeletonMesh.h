#pragma once

#include "platform/skeleton/Color.h"
#include "platform/skeleton/Point.h"

#include <span>
#include <string_view>
#include <vector>

namespace skeleton {

class Skeleton;

/// The triangles that draw a posed skeleton, in draw order, ready for a geometry renderer.
/// Building again reuses the buffers, so a mesh rebuilt every frame does not allocate once it has grown.
class SkeletonMesh {
public:
    struct Vertex {
        /// Skeleton space, y up, flip applied.
        float x = 0, y = 0;
        /// Slot colour × skeleton tint × attachment colour.
        Color color;
        /// Point of the piece's sprite in its pixels; 0 for plain colour.
        float u = 0, v = 0;
    };
    /// A run of consecutive triangles drawn with the same sprite (or none).
    struct Piece {
        int firstVertex = 0;
        int vertexCount = 0;
        /// Sprite image name, empty for plain colour; points into the skeleton data.
        std::string_view sprite;
    };
    struct Bounds {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool empty = true;
    };

    /// Replaces the mesh with the one of skeleton as posed now (world transforms must be up to date).
    void Build(const Skeleton& skeleton);

    /// Three vertices per triangle, no index list.
    std::span<const Vertex> vertices() const { return {vertices_.data(), used_}; }
    std::span<const Piece> pieces() const { return pieces_; }
    Bounds bounds() const { return bounds_; }

private:
    std::vector<Vertex> vertices_;
    std::size_t used_ = 0;
    std::vector<Piece> pieces_;
    std::vector<Point> scratch_;
    Bounds bounds_;
};

}  // namespace skeleton
