#pragma once

#include "platform/physics/Collider2D.h"

namespace physics {

/// A rectangle of `size` around `offset`, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
public:
    /// Width and height in the object's own units.
    engine::Vector2 size{1, 1};

    static void Register(engine::Registry& r);
    std::optional<ColliderShape> BuildShape(engine::Vector2 scale, float pixelsPerMeter) override;
    bool FieldsChanged() const override { return size != builtSize_ || offset != builtOffset_; }

private:
    engine::Vector2 builtSize_, builtOffset_;
};

}  // namespace physics
