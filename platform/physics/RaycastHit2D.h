#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/Collider2D.h"

namespace physics {

/// Where a ray met a collider.
struct RaycastHit2D {
    engine::Vector2 point;
    /// Unit normal of the surface hit; against the ray for a ray that starts inside.
    engine::Vector2 normal;
    /// World units from the ray's origin.
    float distance = 0;
    /// distance / the ray's length.
    float fraction = 0;
    engine::Ref<Collider2D> collider;
};

}  // namespace physics
