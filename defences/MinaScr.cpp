/*
 * Runs a mine that waits for a zombie or for its time to run out. Both ways lead through GoOff,
 * which only empties the health of the ItemScr beside it; that component then destroys the object,
 * and OnDestroy makes the blast. Damage by zombies takes the same last steps, so the blast is
 * created in one place.
 */
#include "defences/MinaScr.h"

#include "core/GeneralScr.h"
#include "defences/ItemScr.h"
#include "heroes/HeroBoomScr.h"
#include "platform/engine/World.h"
#include "toolkit/UniScrs.h"
#include "toolkit/SharedObjects.h"
#include "waves/GameManagerScr.h"

namespace holdout {

bool MinaScr::Simulates() const {
    const GeneralScr* general = _GeneralScr.get();
    return general == nullptr || !general->isMultiplayer || general->isServer;
}

void MinaScr::Start() {
    engine::World& w = world();
    if (GeneralScr* general = GeneralScr::Of(w)) _GeneralScr = general;
    level_ = SharedObjects::Get(w, GameManagerScr::kObjectName);
    // Remembers that a level was there at all. Later an empty level_ alone could not tell a level
    // that has gone from one that never existed.
    inLevel_ = static_cast<bool>(level_);
    // Replaces any Dmg set beforehand: Level 3 gives 90.
    Dmg = static_cast<float>(Level) * kDmgPerLevel;
    Invoke("HitZombie", kCheckInterval);
    if (Simulates()) Invoke("TimeOut", kLifetime);
}

bool MinaScr::Held() const {
    const GeneralScr* general = _GeneralScr.get();
    return general != nullptr && general->LevelHeld();
}

void MinaScr::HitZombie() {
    // Paused, the zombies stand frozen: the mine waits, and the pause does not count against its time.
    if (Held()) {
        pausedSeconds_ += kCheckInterval;
    } else if (Simulates()) {
        Zombies.clear();
        for (engine::GameObject* z : world().FindGameObjectsWithTag("Zombies")) Zombies.emplace_back(z);
        const engine::Vector3 me = transform().position();
        // In float: a huge Radius must not overflow.
        const float reach = static_cast<float>(Radius) * static_cast<float>(Radius);
        for (const auto& ref : Zombies) {
            const engine::GameObject* z = ref.get();
            // With Radius 1000 the limit is 1000000: a zombie at 999 units triggers the mine, one
            // at exactly 1000 does not.
            if (z != nullptr && UniScrs::SqrtDistance2(me, z->transform().position()) < reach) {
                GoOff();
                break;
            }
        }
    }
    Invoke("HitZombie", kCheckInterval);
}

void MinaScr::TimeOut() {
    if (pausedSeconds_ > 0) {
        // Twenty held checks make 10 seconds, so the mine goes off after 70 seconds instead of 60,
        // or later if the extension is paused too.
        Invoke("TimeOut", pausedSeconds_);
        pausedSeconds_ = 0;
        return;
    }
    GoOff();
}

void MinaScr::GoOff() {
    // Without an ItemScr on the object this does nothing, and the mine stays.
    if (ItemScr* item = gameObject().GetComponent<ItemScr>()) item->Hp = 0;
}

void MinaScr::OnDestroy() {
    // A mine started without a level still leaves its blast.
    if (inLevel_ && !level_) return;
    const engine::Vector3 p = transform().position();
    if (!BoomObj) return;
    obj = UniScrs::CreateObject(world(), BoomObj, p, 0, false);
    if (engine::GameObject* blast = obj.get()) {
        if (auto* boom = blast->GetComponent<HeroBoomScr>()) {
            // BoomRadiusSqr is already squared and is passed on as it is.
            boom->SqrtDistance = static_cast<float>(BoomRadiusSqr);
            boom->Dmg = Dmg;
        }
    }
}

void MinaScr::Register(engine::Registry& r) {
    r.Add<MinaScr>("MinaScr")
        .field("Level", &MinaScr::Level)
        .field("BoomObj", &MinaScr::BoomObj)
        .field("Radius", &MinaScr::Radius)
        .field("BoomRadiusSqr", &MinaScr::BoomRadiusSqr)
        .field("Dmg", &MinaScr::Dmg)
        .field("Zombies", &MinaScr::Zombies)
        .field("obj", &MinaScr::obj)
        .method("HitZombie", &MinaScr::HitZombie)
        .method("TimeOut", &MinaScr::TimeOut);
}

}  // namespace holdout
