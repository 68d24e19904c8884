/*
 * Connects a body component to the physics world and holds what code asks of it until the next
 * step. Enabling hands the component to the world's PhysicsWorld service; disabling and
 * destruction go back through physics_, and do nothing while that is null. The field traits at the
 * end convert body types from JSON and to text, both through one name table.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

#include <array>

namespace physics {

namespace {

// Indexed by the enum's value, so the order must match RigidbodyType2D.
constexpr std::array<const char*, 3> kTypeNames{"Dynamic", "Kinematic", "Static"};

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (physics_ != nullptr) physics_->Forget(*this);
}

void Rigidbody2D::OnEnable() {
    if (auto* p = world().service<PhysicsWorld>()) p->Add(*this);
}

void Rigidbody2D::OnDisable() {
    if (physics_ != nullptr) physics_->Remove(*this);
}

void Rigidbody2D::Register(engine::Registry& r) {
    r.Add<Rigidbody2D>("Rigidbody2D")
        .field("bodyType", &Rigidbody2D::bodyType)
        .field("mass", &Rigidbody2D::mass)
        .field("linearDamping", &Rigidbody2D::linearDamping)
        .field("angularDamping", &Rigidbody2D::angularDamping)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("freezeRotation", &Rigidbody2D::freezeRotation)
        .field("velocity", &Rigidbody2D::velocity)
        .field("angularVelocity", &Rigidbody2D::angularVelocity);
}

void Rigidbody2D::AddForce(engine::Vector2 force, ForceMode2D mode) {
    // One NaN or infinite component drops the whole request, since it would otherwise spoil the
    // sum that later calls add to.
    if (!std::isfinite(force.x) || !std::isfinite(force.y)) return;
    (mode == ForceMode2D::Force ? force_ : impulse_) += force;
}

void Rigidbody2D::MovePosition(engine::Vector2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    // Overwrites an earlier target, so the last call before a step wins, while forces add up.
    moveTarget_ = position;
}

}  // namespace physics

namespace engine {

Applier<physics::RigidbodyType2D> FieldTraits<physics::RigidbodyType2D>::Compile(const nlohmann::json& j,
                                                                                 LoadContext& ctx) {
    if (j.is_number_integer()) {
        const auto n = j.get<std::int64_t>();
        // Checked before the cast because Text uses the value as an unchecked index into
        // kTypeNames.
        if (n < 0 || n >= static_cast<std::int64_t>(physics::kTypeNames.size())) {
            ctx.Fail("body type " + std::to_string(n) + " is not 0 (Dynamic), 1 (Kinematic) or 2 (Static)");
        }
        return detail::Assign(static_cast<physics::RigidbodyType2D>(n));
    }
    if (j.is_string()) {
        for (std::size_t i = 0; i < physics::kTypeNames.size(); ++i) {
            // The position of the matching name is the enum value. Case counts: "Static" gives 2,
            // "static" is reported as unknown.
            if (j.get<std::string>() == physics::kTypeNames[i]) {
                return detail::Assign(static_cast<physics::RigidbodyType2D>(i));
            }
        }
        ctx.Fail("unknown body type '" + j.get<std::string>() + "' (Dynamic, Kinematic or Static)");
    }
    ctx.Fail("expected a body type name or number, found " + std::string(j.type_name()));
}

std::string FieldTraits<physics::RigidbodyType2D>::Text(const physics::RigidbodyType2D& t) {
    return physics::kTypeNames[static_cast<std::size_t>(t)];
}

}  // namespace engine
