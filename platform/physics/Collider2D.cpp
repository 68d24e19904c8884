/*
 * Ties a collider to the world's physics service: enabling registers it, disabling or destroying
 * takes it out.
 */
#include "platform/physics/Collider2D.h"

#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace physics {

Collider2D::~Collider2D() {
    // Forget() rather than Remove(): a collider being destroyed sends no exit notices.
    if (physics_ != nullptr) physics_->Forget(*this);
}

void Collider2D::OnEnable() {
    if (auto* p = world().service<PhysicsWorld>()) p->Add(*this);
}

void Collider2D::OnDisable() {
    if (physics_ != nullptr) physics_->Remove(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return physics_ != nullptr ? physics_->RigidbodyOf(*this) : nullptr;
}

}  // namespace physics
