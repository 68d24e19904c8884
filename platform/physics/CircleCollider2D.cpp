/*
 * Registers the circle collider and turns its scaled radius and offset into a circle in metres.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace physics {

void CircleCollider2D::Register(engine::Registry& r) {
    AddClass<CircleCollider2D>(r, "CircleCollider2D").field("radius", &CircleCollider2D::radius);
}

std::optional<ColliderShape> CircleCollider2D::BuildShape(engine::Vector2 scale, float pixelsPerMeter) {
    builtRadius_ = radius;
    builtOffset_ = offset;
    // Radius 0.5 at scale (2, -3) gives 1.5 before the division; fabs keeps a mirrored object's
    // radius positive.
    const float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y)) / pixelsPerMeter;
    const b2Vec2 center{offset.x * scale.x / pixelsPerMeter, offset.y * scale.y / pixelsPerMeter};
    // ColliderShape::Circle() refuses nothing itself, so bad values have to stop here.
    if (!std::isfinite(r) || r <= 0 || !std::isfinite(center.x) || !std::isfinite(center.y)) return std::nullopt;
    return ColliderShape::Circle(center, r);
}

}  // namespace physics
