#pragma once

#include "platform/physics/Collider2D.h"

#include <vector>

namespace physics {

/// A convex polygon through `points` (moved by `offset`), turned and scaled with its object.
/// Points that do not make a convex outline are wrapped by their convex hull, which may have at
/// most 8 corners.
class PolygonCollider2D : public Collider2D {
public:
    /// Corners in the object's own units.
    std::vector<engine::Vector2> points;

    static void Register(engine::Registry& r);
    std::optional<ColliderShape> BuildShape(engine::Vector2 scale, float pixelsPerMeter) override;
    bool FieldsChanged() const override { return points != builtPoints_ || offset != builtOffset_; }

private:
    std::vector<engine::Vector2> builtPoints_;
    engine::Vector2 builtOffset_;
};

}  // namespace physics
