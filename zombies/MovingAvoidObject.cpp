/*
 * Steers one zombie with rays and pushes it out of bodies it touches. Start fetches the physics
 * mask, the ZombieScr and a first hero; after that UpdateMe re-plans the heading at intervals and
 * walks along it. Replan leaves its result in targetDirectionA and CanMove, the two values the
 * step reads. The trigger hooks run beside this: they start the attack animation or shift the
 * position directly, without touching the planned heading.
 */
#include "zombies/MovingAvoidObject.h"

#include "core/GeneralScr.h"
#include "core/StepSpeed.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/skeleton/SkeletonComponent.h"
#include "toolkit/UniScrs.h"
#include "zombies/HeroSearch.h"
#include "zombies/MoveStep.h"
#include "zombies/ZombieScr.h"

#include <algorithm>
#include <cmath>

namespace holdout {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

engine::Vector3 Heading(float degrees) {
    return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad), 0};
}

}  // namespace

void MovingAvoidObject::Start() {
    if (holdout::GeneralScr* general = holdout::GeneralScr::Of(world())) GeneralScr = general;
    // A random start spreads the ray casts of many zombies over different frames. CanMove is still
    // false, so the zombie stands until its first re-plan.
    Timer += world().random().Range(0, kReplanFrames);
    if (auto* physics = world().service<physics::PhysicsWorld>()) layer_mask = physics->LayerMask(Colliders);
    _ZombieScr = gameObject().GetComponent<ZombieScr>();
    obj = HeroSearch::FirstHero(world(), counter);
    target = obj;
    ready_ = true;
}

bool MovingAvoidObject::Paused() const {
    const holdout::GeneralScr* general = GeneralScr.get();
    return general != nullptr && general->LevelHeld();
}

void MovingAvoidObject::UpdateMe() {
    if (!ready_) return;
    engine::GameObject* aimed = target.get();
    if (aimed == nullptr || Paused()) return;
    if (Timer % kReplanFrames == 0) Replan();
    ++Timer;

    engine::Transform& me = transform();
    const engine::Vector3 position = me.position();
    const engine::Vector3 aim = aimed->transform().position() + DeltaXYCenter;
    // MinDistance is compared with a squared distance: the default 2000 ends the walk about 44.7
    // units from the aim point.
    if (CanMove && ToggleOn && UniScrs::SqrtDistance2(position, aim) > MinDistance) {
        const float step = StepSpeed::ThisFrame(moveSpeed, world().clock());
        me.setPosition(MoveStep::TowardsXY(position, position + Heading(targetDirectionA) * kRayLength, step));
    }
}

void MovingAvoidObject::Replan() {
    const engine::Vector3 position = transform().position();
    const engine::Vector3 aim = target->transform().position() + DeltaXYCenter;
    targetDirectionV = (aim - position).normalized();
    targetDirectionA = UniScrs::FindDegree(targetDirectionV);

    const auto* physics = world().service<physics::PhysicsWorld>();
    if (physics != nullptr) {
        physics->RaycastAll({position.x, position.y}, {targetDirectionV.x, targetDirectionV.y}, kRayLength, layer_mask,
                            hits);
        CheckRaycastAll(hits);
    } else {
        // Without a physics service the way counts as free, since an empty list ends the search
        // below.
        hits.clear();
    }
    CanMove = true;
    if (hits.empty()) return;

    // Stays false unless a free ray turns up, so a failed search leaves the zombie standing.
    CanMove = false;
    blockDirectionV = (GetAllHitsV3(hits) - position).normalized();
    blockDirectionA = UniScrs::FindDegree(blockDirectionV);
    // Turn away from the obstacles' centre on the side where the target lies.
    const float cross = blockDirectionV.x * targetDirectionV.y - blockDirectionV.y * targetDirectionV.x;
    // With the block at 0 degrees and the target at 20, the cross product is positive and the
    // search turns anticlockwise, further from the block. Zero, a block dead ahead, also gives +1.
    UvorotSign = cross >= 0 ? 1 : -1;
    if (DeltaUvorot <= 0) return;  // no step to turn by: wait for the next re-plan
    targetDirectionA += static_cast<float>(DeltaUvorot * UvorotSign);
    // With a step of 30 and a target at 20 degrees this tests 50, 80, 110 and so on; the twelfth
    // ray is at 380, a full turn, and then turned reaches 360 and the search gives up.
    for (std::int32_t turned = 0;;) {
        if (FreeAlong(targetDirectionA)) {
            CanMove = true;
            return;
        }
        turned += DeltaUvorot;
        if (turned >= 360) return;
        targetDirectionA += static_cast<float>(DeltaUvorot * UvorotSign);
    }
}

bool MovingAvoidObject::FreeAlong(float angle) const {
    const auto* physics = world().service<physics::PhysicsWorld>();
    if (physics == nullptr) return false;
    const engine::Vector3 position = transform().position();
    const engine::Vector3 dir = Heading(angle);
    // Exactly one hit: the zombie's own collider, which the ray starts inside.
    return physics->CountRayHits({position.x, position.y}, {dir.x, dir.y}, kRayLength, layer_mask, 2) == 1;
}

void MovingAvoidObject::CheckRaycastAll(std::vector<physics::RaycastHit2D>& _rays) const {
    for (auto it = _rays.begin(); it != _rays.end(); ++it) {
        const physics::Collider2D* c = it->collider.get();
        if (c != nullptr && &c->gameObject() == &gameObject()) {
            // Erasing invalidates the iterator, so the loop has to end here.
            _rays.erase(it);
            return;
        }
    }
}

engine::Vector3 MovingAvoidObject::GetAllHitsV3(const std::vector<physics::RaycastHit2D>& _hits) const {
    engine::Vector3 sum;
    std::size_t counted = 0;
    for (const auto& h : _hits) {
        if (const physics::Collider2D* c = h.collider.get()) {
            sum += c->gameObject().transform().position();
            ++counted;
        }
    }
    // Hits whose collider is gone are left out of the mean, and with none left the zombie's own
    // position avoids a division by zero.
    return counted > 0 ? sum / static_cast<float>(counted) : transform().position();
}

void MovingAvoidObject::OnTriggerEnter2D(engine::Component&) {
    ZombieScr* zombie = _ZombieScr.get();
    if (zombie == nullptr) return;
    skeleton::SkeletonComponent* figure = zombie->skeletonComponent();
    skeleton::SkeletonInstance* body = figure != nullptr ? figure->instance() : nullptr;
    if (body != nullptr && body->CurrentName(0) == zombie->AttackAnim) return;
    if (Paused()) return;
    // ReloadTime 0 means no cooldown, so IsCanAttack matters only for other values.
    if (!zombie->IsCanAttack && zombie->ReloadTime != 0) return;
    zombie->IsCanAttack = false;
    // ZombieScr::Reload sets IsCanAttack again after the delay. Damage is not dealt here; it
    // follows from the animation's Attack event, which ZombieScr handles.
    if (zombie->ReloadTime > 0) zombie->Invoke("Reload", zombie->ReloadTime);
    if (body != nullptr) {
        body->SetAnimation(0, zombie->AttackAnim, false);
        body->SetTimeScale(1);
    }
}

void MovingAvoidObject::OnTriggerStay2D(engine::Component& other) {
    engine::Transform& me = transform();
    const engine::Vector3 position = me.position();
    Point = AwayFrom(other, position) * 100.0f;
    // The push has its own speed of 300 units a second, 6 units for a frame of 0.02 s, and leaves
    // z at 0.
    me.setPosition(MoveStep::TowardsXY(position, position + Point, 300 * world().clock().deltaTime()));
}

engine::Vector3 MovingAvoidObject::AwayFrom(const engine::Component& collider, const engine::Vector3& position) {
    const engine::Transform& t = collider.gameObject().transform();
    const auto* shape = dynamic_cast<const physics::Collider2D*>(&collider);
    if (shape == nullptr) return (position - t.position()).normalized();
    // From the middle of the shape, not from its object's origin: a barricade stands on its
    // origin, and a push from there lifts a zombie over its top.
    const engine::Vector3 centre = t.TransformPoint({shape->offset.x, shape->offset.y, 0});
    const engine::Vector3 off = position - centre;
    const auto* box = dynamic_cast<const physics::BoxCollider2D*>(shape);
    if (box == nullptr) return off.normalized();
    // Out through the nearer face of a box, straight: a slanted push would slide a zombie held
    // at the face along it and round the end.
    const engine::Vector3 scale = t.lossyScale();
    // Half extents in world units; the lower bound of 1 keeps a flat or zero-scaled box from
    // dividing by zero below.
    const float halfW = std::max(std::fabs(box->size.x * scale.x) / 2, 1.0f);
    const float halfH = std::max(std::fabs(box->size.y * scale.y) / 2, 1.0f);
    // Offsets are compared as shares of the half size: for halves 100 and 20 an offset of (50, 15)
    // gives 0.5 against 0.75, so the push goes straight up although x is larger.
    if (std::fabs(off.x) / halfW >= std::fabs(off.y) / halfH) return {off.x >= 0 ? 1.0f : -1.0f, 0, 0};
    return {0, off.y >= 0 ? 1.0f : -1.0f, 0};
}

void MovingAvoidObject::Register(engine::Registry& r) {
    r.Add<MovingAvoidObject>("MovingAvoidObject")
        .field("moveSpeed", &MovingAvoidObject::moveSpeed)
        .field("Colliders", &MovingAvoidObject::Colliders)
        .field("DeltaUvorot", &MovingAvoidObject::DeltaUvorot)
        .field("MinDistance", &MovingAvoidObject::MinDistance)
        .field("ToggleOn", &MovingAvoidObject::ToggleOn)
        .field("DeltaXYCenter", &MovingAvoidObject::DeltaXYCenter);
}

}  // namespace holdout
