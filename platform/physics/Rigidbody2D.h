#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldTraits.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Vector2.h"

#include <box2d/box2d.h>

#include <optional>

namespace physics {

class PhysicsWorld;

/// How a body moves: by forces and gravity, only by its velocity and by code, or not at all.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D {
    Force,    ///< world units * kg / s², acts over the next step
    Impulse,  ///< world units * kg / s, changes the velocity at once at the next step
};

/// A body that physics moves: its object's transform follows it after every step, and whatever
/// code writes into the transform (or into `velocity`) reaches the body before the next step.
/// The colliders on its object and below move with it.
class Rigidbody2D : public engine::Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    /// Kilograms; only dynamic bodies have mass.
    float mass = 1;
    /// 1/s; slows the body down.
    float linearDamping = 0;
    float angularDamping = 0.05f;
    /// Multiplies the world's gravity for this body.
    float gravityScale = 1;
    /// The body never turns.
    bool freezeRotation = false;
    /// World units per second, read after every step; writing it sets the body's velocity.
    /// Box2D lets a body travel at most 200 world units in one step.
    engine::Vector2 velocity;
    /// Degrees per second, anticlockwise.
    float angularVelocity = 0;

    ~Rigidbody2D() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Register(engine::Registry& r);

    void AddForce(engine::Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Moves the body to `position` during the next step (kinematic bodies get there exactly,
    /// dynamic ones are stopped by what they hit); farther than one step's travel it jumps there.
    /// Static bodies ignore it.
    void MovePosition(engine::Vector2 position);

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;

    // Waiting for the next step.
    engine::Vector2 force_, impulse_;
    std::optional<engine::Vector2> moveTarget_;
    b2Vec2 velocityBeforeMove_{0, 0};

    // What the body was last told or showed, to notice changes made through the fields.
    b2Transform pose_{b2Vec2_zero, b2Rot(0.0f)};
    engine::Vector2 syncedVelocity_;
    float syncedAngularVelocity_ = 0;
    RigidbodyType2D syncedType_ = RigidbodyType2D::Dynamic;
    float syncedMass_ = 0;
    bool syncedFreeze_ = false;
    bool massDirty_ = true;
    bool movedInStep_ = false;
};

}  // namespace physics

namespace engine {

/// A body type is written by name ("Dynamic", "Kinematic", "Static") or by number (0, 1, 2).
template <>
struct FieldTraits<physics::RigidbodyType2D> {
    static constexpr const char* kind = "body type";
    static Applier<physics::RigidbodyType2D> Compile(const nlohmann::json& j, LoadContext& ctx);
    static std::string Text(const physics::RigidbodyType2D& t);
};

}  // namespace engine
