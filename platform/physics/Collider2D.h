#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/ColliderShape.h"

#include <optional>
#include <string>

namespace physics {

class PhysicsWorld;
class Rigidbody2D;

/// The part of an object that physics sees: one shape on the object's layer, placed by the
/// object's transform (position, z rotation and scale). A trigger reports contacts and never
/// blocks bodies; a solid collider blocks dynamic bodies. A collider moves with the nearest
/// rigid body on its object or above it; without one it follows its transform every step.
class Collider2D : public engine::Component {
public:
    /// Centre of the shape from the object's origin, in the object's own units (scaled with it).
    engine::Vector2 offset;
    bool isTrigger = false;

    ~Collider2D() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The rigid body this collider moves with, or nullptr (also while physics does not know it).
    Rigidbody2D* attachedRigidbody() const;

    /// The shape for the current field values on an object of that scale, in metres; nullopt
    /// when the values make no shape. Remembers the values it used for FieldsChanged().
    virtual std::optional<ColliderShape> BuildShape(engine::Vector2 scale, float pixelsPerMeter) = 0;
    /// Whether a field that shapes the collider changed since the last BuildShape.
    virtual bool FieldsChanged() const = 0;

protected:
    /// Registers a collider class with the fields every collider has.
    template <class T>
    static engine::ClassBuilder<T> AddClass(engine::Registry& r, std::string name) {
        auto b = r.Add<T>(std::move(name));
        b.field("offset", &Collider2D::offset).field("isTrigger", &Collider2D::isTrigger);
        return b;
    }

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    int slot_ = -1;
    bool warned_ = false;  // a bad shape or position was reported once
};

}  // namespace physics
