#pragma once

#include "core/ManagedUpdate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/RaycastHit2D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace holdout {

class GeneralScr;
class ZombieScr;

/// Walks a zombie towards its target and steers around whatever blocks the straight line. Every
/// 15th counted frame it re-plans: a 100-unit ray towards the aim point; when something besides
/// the zombie itself lies on it, rays turned in DeltaUvorot steps (away from the obstacles' centre,
/// on the side where the target lies) until one is free, or a full turn finds none and the zombie
/// stands until the next re-plan. Between re-plans it walks the planned heading.
///
/// It also reacts to the zombie's trigger contacts: one that begins starts an attack, one that
/// continues pushes the zombie away from the other body. The zombie's ZombieScr drives it: the
/// target every frame, ToggleOn, the speed and the stop distance.
class MovingAvoidObject : public ManagedUpdate {
public:
    /// Length of every steering ray, and the farthest the heading point lies ahead.
    static constexpr float kRayLength = 100;
    /// Re-plans happen on counted frames that are multiples of this.
    static constexpr std::int32_t kReplanFrames = 15;

    // ----- Data, in declaration order -----

    /// What the mover walks towards; none = stand still.
    engine::Ref<engine::GameObject> target;
    /// Speed factor: the step per frame is moveSpeed x frame time x 30 units.
    float moveSpeed = 4000;
    /// Physics layers whose colliders block the way; must include the zombie's own layer.
    std::vector<std::string> Colliders;
    /// Turn step of the free-direction search, degrees. 0 or less: no search (a blocked zombie
    /// waits for the next re-plan).
    std::int32_t DeltaUvorot = 30;
    /// Stop distance, squared world units: no step at or below it.
    float MinDistance = 2000;
    /// Movement switch driven by the zombie.
    bool ToggleOn = true;
    /// Added to the target's position to get the aim point.
    engine::Vector3 DeltaXYCenter;
    /// Mask of the Colliders layers.
    std::uint32_t layer_mask = 0;
    /// Unit vector towards the aim point at the last re-plan.
    engine::Vector3 targetDirectionV;
    /// Unit vector towards the mean position of the blocking objects, and its angle [0, 360).
    engine::Vector3 blockDirectionV;
    float blockDirectionA = 0;
    /// Current heading in degrees.
    float targetDirectionA = 0;
    /// Turn sense of the search: +1 anticlockwise, -1 clockwise.
    std::int32_t UvorotSign = 1;
    /// Hits of the last ray towards the aim point, the zombie's own removed.
    std::vector<physics::RaycastHit2D> hits;
    /// Whether the last re-plan found a way.
    bool CanMove = false;
    engine::Ref<ZombieScr> _ZombieScr;
    engine::Ref<holdout::GeneralScr> GeneralScr;
    /// Hero number tried next by the start-up search, and its last find.
    std::int32_t counter = 1;
    engine::Ref<engine::GameObject> obj;
    /// Frame counter that schedules re-plans.
    std::int32_t Timer = 0;
    /// Push-away offset of the last continuing contact.
    engine::Vector3 Point;

    // ----- Hooks -----
    void Start() override;
    /// A contact begins: start an attack.
    void OnTriggerEnter2D(engine::Component& other) override;
    /// A contact continues: push away from the other body.
    void OnTriggerStay2D(engine::Component& other) override;

    // ----- Operations -----
    void UpdateMe() override;
    /// Drops the first hit on the mover's own object (the others keep their order).
    void CheckRaycastAll(std::vector<physics::RaycastHit2D>& _rays) const;
    /// Mean world position of the objects whose colliders were hit; the array must not be empty.
    engine::Vector3 GetAllHitsV3(const std::vector<physics::RaycastHit2D>& _hits) const;
    /// Whether the array does not hold exactly one hit.
    static bool CheckRaycast(const std::vector<physics::RaycastHit2D>& _rays) { return _rays.size() != 1; }

    static void Register(engine::Registry& r);

    /// The unit direction that takes `position` out of the other collider (away from its
    /// object's position when it is no collider).
    static engine::Vector3 AwayFrom(const engine::Component& collider, const engine::Vector3& position);

private:
    bool Paused() const;
    void Replan();
    /// Whether the ray along `angle` degrees meets nothing but the zombie itself.
    bool FreeAlong(float angle) const;

    bool ready_ = false;
};

}  // namespace holdout
