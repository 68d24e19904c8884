/*
 * Registers the box collider and turns its scaled size and offset into a box in metres.
 */
#include "platform/physics/BoxCollider2D.h"

namespace physics {

void BoxCollider2D::Register(engine::Registry& r) { AddClass<BoxCollider2D>(r, "BoxCollider2D").field("size", &BoxCollider2D::size); }

std::optional<ColliderShape> BoxCollider2D::BuildShape(engine::Vector2 scale, float pixelsPerMeter) {
    // Remembered before the shape is judged, so FieldsChanged() stays false even after a failed
    // build.
    builtSize_ = size;
    builtOffset_ = offset;
    const b2Vec2 center{offset.x * scale.x / pixelsPerMeter, offset.y * scale.y / pixelsPerMeter};
    const b2Vec2 half{size.x * scale.x * 0.5f / pixelsPerMeter, size.y * scale.y * 0.5f / pixelsPerMeter};
    return ColliderShape::Box(center, half);
}

}  // namespace physics
