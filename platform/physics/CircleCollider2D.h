#pragma once

#include "platform/physics/Collider2D.h"

namespace physics {

/// A circle of `radius` around `offset`; the radius grows with the larger of the object's x and
/// y scales.
class CircleCollider2D : public Collider2D {
public:
    /// In the object's own units.
    float radius = 0.5f;

    static void Register(engine::Registry& r);
    std::optional<ColliderShape> BuildShape(engine::Vector2 scale, float pixelsPerMeter) override;
    bool FieldsChanged() const override { return radius != builtRadius_ || offset != builtOffset_; }

private:
    float builtRadius_ = 0;
    engine::Vector2 builtOffset_;
};

}  // namespace physics
