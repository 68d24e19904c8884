/*
 * Flies a projectile in a straight line and applies its hit to what it touches first. Start
 * schedules the timeout and works out MoveVector, and UpdateMe takes the steps. A contact in
 * OnTriggerEnter2D and the timeout in _Destroy both finish in End, which sets ended_ before asking
 * for destruction; OnDestroy relies on that flag to decide about the blast.
 */
#include "zombies/EnemyBulletScr.h"

#include "core/GeneralScr.h"
#include "core/HitTarget.h"
#include "core/StepSpeed.h"
#include "platform/engine/World.h"
#include "platform/ui/SpriteRenderer.h"
#include "toolkit/UniScrs.h"
#include "zombies/HitRules.h"
#include "zombies/MoveStep.h"

namespace holdout {

void EnemyBulletScr::Start() {
    generalobj = GeneralScr::ObjectOf(world());
    if (engine::GameObject* general = generalobj.get()) _GeneralScr = general->GetComponent<GeneralScr>();
    Invoke("_Destroy", kLifeSeconds);
    if (VisibleOnTime > 0) {
        // Only the sprite is switched off: the projectile moves and hits while it is hidden.
        if (auto* sprite = gameObject().GetComponent<ui::SpriteRenderer>()) sprite->setEnabled(false);
        Invoke("EnableVisible", VisibleOnTime);
    }
    CalculateMoveVector();
}

void EnemyBulletScr::CalculateMoveVector() {
    // Read from the rotation once at the start, so turning the object later does not bend the
    // flight unless this is called again.
    MoveVector = UniScrs::QuaternToVector3(transform().localRotation()) * 100.0f;
}

void EnemyBulletScr::EnableVisible() {
    if (auto* sprite = gameObject().GetComponent<ui::SpriteRenderer>()) sprite->setEnabled(true);
}

void EnemyBulletScr::_Destroy() { End(); }

void EnemyBulletScr::UpdateMe() {
    engine::Transform& me = transform();
    const engine::Vector3 p = me.position();
    // The target is set anew ahead of the current position, so the flight has no fixed end point.
    // The length of the step comes from Speed.
    me.setPosition(MoveStep::Towards(p, p + MoveVector, StepSpeed::ThisFrame(Speed, world().clock())));
}

void EnemyBulletScr::OnTriggerEnter2D(engine::Component& other) {
    if (hitEnemy) return;
    engine::GameObject& touched = other.gameObject();
    const GeneralScr* general = _GeneralScr.get();
    HitTarget* target = touched.GetComponent<HitTarget>();
    // HitTarget does not offer Invoke, so the same object is also needed as a component. A null
    // target simply stays null.
    auto* targetComponent = dynamic_cast<engine::Component*>(target);
    if (target != nullptr && target->IsHero() && !target->IsDown()) {
        _HeroScr = targetComponent;
        // A shielded hero takes no damage, ice or acid, but still stops the projectile.
        if (!target->IsShielded()) {
            targetComponent->Invoke("ZombieHit", 0);
            target->TakeDamage(HitRules::Armoured(general, *target, Dmg));
            if (isIce && !HitRules::ResistsIce(general, *target)) target->Freeze(HitRules::kEffectFrames);
            if (isAcid && !HitRules::ResistsAcid(general, *target)) target->Burn(HitRules::kEffectFrames);
        }
    }
    // In multiplayer only the server hurts items. Without a general controller the game counts as
    // single-player.
    const bool simulates = general == nullptr || !general->isMultiplayer || general->isServer;
    if (target != nullptr && !target->IsHero() && simulates) {
        _ItemScr = targetComponent;
        targetComponent->Invoke("ZombieHit", 0);
        target->TakeDamage(Dmg);
    }
    // Reached on every first contact, even with a hero who is down or an object that has no
    // HitTarget.
    hitEnemy = true;
    End();
}

void EnemyBulletScr::End() {
    // A contact and the timeout can both lead here; only the first one counts.
    if (ended_) return;
    ended_ = true;
    world().Destroy(&gameObject());
}

void EnemyBulletScr::OnDestroy() {
    // Only a projectile that ended itself leaves its blast: one swept away with its level does not.
    if (!ended_) return;
    if (const engine::Template* boom = BoomObj.get()) {
        // The blast gets a default rotation, not that of the flight.
        world().Instantiate(*boom, transform().position() + BoomDeltaCoord, engine::Quaternion{});
    }
}

void EnemyBulletScr::Register(engine::Registry& r) {
    // The method names must match the strings that Start passes to Invoke.
    r.Add<EnemyBulletScr>("EnemyBulletScr")
        .field("isRightSide", &EnemyBulletScr::isRightSide)
        .field("Dmg", &EnemyBulletScr::Dmg)
        .field("Speed", &EnemyBulletScr::Speed)
        .field("VisibleOnTime", &EnemyBulletScr::VisibleOnTime)
        .field("BulletsSprites", &EnemyBulletScr::BulletsSprites)
        .field("BoomObj", &EnemyBulletScr::BoomObj)
        .field("BoomDeltaCoord", &EnemyBulletScr::BoomDeltaCoord)
        .field("CountDmg", &EnemyBulletScr::CountDmg)
        .field("isIce", &EnemyBulletScr::isIce)
        .field("isAcid", &EnemyBulletScr::isAcid)
        .method("CalculateMoveVector", &EnemyBulletScr::CalculateMoveVector)
        .method("EnableVisible", &EnemyBulletScr::EnableVisible)
        .method("_Destroy", &EnemyBulletScr::_Destroy);
}

}  // namespace holdout
