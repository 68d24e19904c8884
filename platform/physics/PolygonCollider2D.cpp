/*
 * Turns the corner list into a collider shape in metres and keeps a copy of the inputs, which
 * FieldsChanged compares to notice later edits.
 */
#include "platform/physics/PolygonCollider2D.h"

namespace physics {

void PolygonCollider2D::Register(engine::Registry& r) {
    AddClass<PolygonCollider2D>(r, "PolygonCollider2D").field("points", &PolygonCollider2D::points);
}

std::optional<ColliderShape> PolygonCollider2D::BuildShape(engine::Vector2 scale, float pixelsPerMeter) {
    builtPoints_ = points;
    builtOffset_ = offset;
    std::vector<b2Vec2> corners;
    corners.reserve(points.size());
    for (const engine::Vector2& p : points) {
        // The offset is scaled too: (1 + 1) * 2 / 100 gives 0.04.
        corners.push_back({(p.x + offset.x) * scale.x / pixelsPerMeter, (p.y + offset.y) * scale.y / pixelsPerMeter});
    }
    return ColliderShape::Polygon(corners);
}

}  // namespace physics
