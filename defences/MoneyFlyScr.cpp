/*
 * Moves an object up a fixed step each frame and destroys it when a timer set at the start fires.
 */
#include "defences/MoneyFlyScr.h"

#include "platform/engine/EffectsHold.h"
#include "platform/engine/World.h"

namespace holdout {

void MoneyFlyScr::Start() { Invoke("Destroy", LifeTime); }

void MoneyFlyScr::Update() {
    if (engine::EffectsHold::IsHeld(world())) return;
    engine::Vector3 p = transform().position();
    // The step ignores frame time: at 60 frames a second, 3 units make 180 in a second.
    p.y += Speed;
    transform().setPosition(p);
}

void MoneyFlyScr::Destroy() { world().Destroy(&gameObject()); }

void MoneyFlyScr::Register(engine::Registry& r) {
    r.Add<MoneyFlyScr>("MoneyFlyScr")
        .field("Speed", &MoneyFlyScr::Speed)
        .field("LifeTime", &MoneyFlyScr::LifeTime)
        .method("Destroy", &MoneyFlyScr::Destroy);
}

}  // namespace holdout
