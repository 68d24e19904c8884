/*
 * Passes the registry to each physics component class in turn, so one call makes the colliders and
 * the rigid body known to it.
 */
#include "platform/physics/PhysicsRegistration.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace physics {

void RegisterPhysics(engine::Registry& registry) {
    BoxCollider2D::Register(registry);
    CircleCollider2D::Register(registry);
    PolygonCollider2D::Register(registry);
    Rigidbody2D::Register(registry);
}

}  // namespace physics
