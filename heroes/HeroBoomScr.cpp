/*
 * Deals area damage once. Start looks up the general controller first and then calls BoomDamage,
 * which walks a copy of the zombie list, lowers Hp by distance, and afterwards shakes the camera
 * and plays the sound. Without a general controller there is no damage or sound, but the camera
 * still shakes.
 */
#include "heroes/HeroBoomScr.h"

#include "core/GeneralScr.h"
#include "heroes/CameraMove.h"
#include "heroes/HeroScr.h"
#include "platform/engine/World.h"
#include "toolkit/SharedObjects.h"
#include "toolkit/UniScrs.h"
#include "zombies/ZombieScr.h"

#include <algorithm>
#include <cmath>

namespace holdout {

void HeroBoomScr::Start() {
    if (GeneralScr* general = GeneralScr::Of(world())) _GeneralScr = general;
    BoomDamage();
}

void HeroBoomScr::BoomDamage() {
    // BoomDamage is also registered by name, so the flag stops a second call from hurting the
    // zombies again.
    if (exploded_) return;
    exploded_ = true;
    GeneralScr* general = _GeneralScr.get();
    if (general != nullptr) {
        const engine::Vector3 centre = transform().position();
        // A copy: a hit may change the scene's lists.
        const auto zombies = general->FindedZombies;
        for (const auto& ref : zombies) {
            engine::GameObject* o = ref.get();
            ZombieScr* z = o != nullptr ? o->GetComponent<ZombieScr>() : nullptr;
            if (z == nullptr) continue;
            dist = UniScrs::SqrtDistance2(centre, o->transform().position());
            if (dist > SqrtDistance) continue;
            z->Invoke("BulletHit", 0);
            // The loss shrinks with the squared distance: 150 units off in a radius of 300 gives 1
            // - 22500 / 90000 = 0.75, so 100 becomes 75. At the rim the minimum of 1 applies.
            const float share = SqrtDistance > 0 ? 1 - dist / SqrtDistance : 1;
            z->Hp -= std::max(std::ceil(Dmg * share), 1.0f);
        }
    }
    if (engine::GameObject* camera = SharedObjects::MainCamera(world())) {
        if (auto* move = camera->GetComponent<CameraMove>()) move->Shake(ShakePower);
    }
    if (general != nullptr) general->PlaySound(NumOfSound);
}

void HeroBoomScr::Register(engine::Registry& r) {
    r.Add<HeroBoomScr>("HeroBoomScr")
        .field("Dmg", &HeroBoomScr::Dmg)
        .field("DmgPower", &HeroBoomScr::DmgPower)
        .field("SqrtDistance", &HeroBoomScr::SqrtDistance)
        .field("NumOfSound", &HeroBoomScr::NumOfSound)
        .field("ShakePower", &HeroBoomScr::ShakePower)
        .field("dist", &HeroBoomScr::dist)
        .method("BoomDamage", &HeroBoomScr::BoomDamage);
}

}  // namespace holdout
