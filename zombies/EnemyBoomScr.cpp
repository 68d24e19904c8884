/*
 * Sets off one blast that hurts the listed items and the hero, then shakes the camera and plays a
 * sound. Awake finds the general controller, Start may schedule BoomDamage, and a call by name can
 * trigger it as well. Without a controller nothing is hurt and no sound plays, but the camera can
 * still shake.
 */
#include "zombies/EnemyBoomScr.h"

#include "core/CameraShake.h"
#include "core/GeneralScr.h"
#include "core/HeroKind.h"
#include "core/HitTarget.h"
#include "platform/engine/World.h"
#include "toolkit/SharedObjects.h"
#include "toolkit/UniScrs.h"
#include "zombies/HitRules.h"

#include <algorithm>
#include <cmath>

namespace holdout {

// At creation, not at the first frame: the template may set the blast off before that.
void EnemyBoomScr::Awake() {
    if (GeneralScr* general = GeneralScr::Of(world())) _GeneralScr = general;
}

void EnemyBoomScr::Start() {
    if (BoomDelay >= 0) Invoke("BoomDamage", BoomDelay);
}

float EnemyBoomScr::Falloff(float sqr) const {
    // Linear in the squared distance, so it drops slowly near the centre: with a reach of 90000
    // (300 units), 150 units away is 22500 and gives 0.75. A reach of 0 gives 1 instead of
    // dividing by zero.
    return SqrtDistance > 0 ? 1 - sqr / SqrtDistance : 1;
}

void EnemyBoomScr::BoomDamage() {
    if (exploded_) return;
    // Set before any damage is dealt, so a call arriving during the blast does nothing.
    exploded_ = true;
    GeneralScr* general = _GeneralScr.get();
    const engine::Vector3 centre = transform().position();
    if (general != nullptr) {
        for (const auto& entry : general->FindedItems) {
            engine::GameObject* o = entry.get();
            if (o == nullptr) continue;
            dist = UniScrs::SqrtDistance2(centre, o->transform().position());
            if (dist > SqrtDistance) continue;
            if (HitTarget* item = o->GetComponent<HitTarget>()) {
                item->ZombieHit();
                // Rounded up and at least 1: at the very edge the fall-off is 0, yet the item
                // still loses 1.
                item->TakeDamage(std::max(std::ceil(Dmg * Falloff(dist)), 1.0f));
            }
        }
        engine::GameObject* heroObject = general->HeroObj.get();
        HitTarget* hero = heroObject != nullptr ? heroObject->GetComponent<HitTarget>() : nullptr;
        if (hero != nullptr && hero->IsHero()) {
            dist = UniScrs::SqrtDistance2(centre, heroObject->transform().position());
            // A shield stops the push as well as the damage.
            if (dist <= SqrtDistance && !hero->IsShielded()) {
                // An engineer in blast armour takes a tenth.
                const bool armoured =
                    hero->HeroKind() == HeroKind::Engineer && HitRules::Bought(general, Upgrade::BlastArmour);
                // Scales the damage alone, not the push. Damage 20 at fall-off 0.75 gives 1.5,
                // which is rounded up to 2.
                const float c = armoured ? 0.1f : 1.0f;
                hero->Push((heroObject->transform().position() - centre).normalized() * DmgPower);
                hero->ZombieHit();
                hero->TakeDamage(std::max(std::ceil(Dmg * Falloff(dist) * c), 1.0f));
            }
        }
    }
    if (engine::GameObject* camera = SharedObjects::MainCamera(world())) {
        if (auto* shaker = camera->GetComponent<CameraShake>()) shaker->Shake(ShakePower);
    }
    if (general != nullptr) general->PlaySound(NumOfSound);
}

void EnemyBoomScr::Register(engine::Registry& r) {
    r.Add<EnemyBoomScr>("EnemyBoomScr")
        .field("Dmg", &EnemyBoomScr::Dmg)
        .field("DmgPower", &EnemyBoomScr::DmgPower)
        .field("SqrtDistance", &EnemyBoomScr::SqrtDistance)
        .field("NumOfSound", &EnemyBoomScr::NumOfSound)
        .field("ShakePower", &EnemyBoomScr::ShakePower)
        .field("BoomDelay", &EnemyBoomScr::BoomDelay)
        .method("BoomDamage", &EnemyBoomScr::BoomDamage);
}

}  // namespace holdout
