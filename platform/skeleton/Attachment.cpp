#include "platform/skeleton/Attachment.h"

#include "platform/skeleton/PolygonTriangulator.h"

#include <algorithm>

namespace skeleton {

bool Attachment::Prepare() {
    triangles.clear();
    uvs.clear();
    auto cut = PolygonTriangulator::Triangulate(vertices);
    if (!cut) {
        return false;
    }
    triangles = std::move(*cut);
    if (sprite.empty()) {
        return true;
    }
    Point lo = vertices.front(), hi = vertices.front();
    for (const Point& p : vertices) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float w = hi.x - lo.x, h = hi.y - lo.y;
    uvs.reserve(vertices.size());
    for (const Point& p : vertices) {
        // The image's top edge sits at the polygon's highest point: bone space is y up, images are y down.
        const float u = w > 0 ? (p.x - lo.x) / w : 0;
        const float v = h > 0 ? (hi.y - p.y) / h : 0;
        uvs.push_back({spriteRect.x + u * spriteRect.width, spriteRect.y + v * spriteRect.height});
    }
    return true;
}

}  // namespace skeleton
