/*
 * Moves and animates the copy of the other player's hero. The message receiver writes the target
 * and the flags and starts the shooting animation; Update reads them, picks the animation and then
 * closes the gap to the target. Start only changes the look, on a multiplayer client.
 */
#include "twodevice/HeroBScr.h"

#include "core/GeneralScr.h"
#include "platform/engine/World.h"
#include "toolkit/UniScrs.h"
#include "twodevice/ZombieBScr.h"

#include <algorithm>

namespace holdout {

void HeroBScr::Start() {
    if (GeneralScr* general = GeneralScr::Of(world())) _GeneralScr = general;
    const GeneralScr* general = _GeneralScr.get();
    if (general != nullptr && general->isMultiplayer && !general->isServer && newScin) {
        UniScrs::AnimAssetInit(&gameObject(), newScin);
    }
}

void HeroBScr::Update() {
    engine::GameObject* me = &gameObject();
    engine::Transform& t = transform();
    const engine::Vector3 p = t.position();
    if (UniScrs::isAnimName(me, "Stand") && (target - p).sqrMagnitude() > 0) UniScrs::SetAnim(me, "Walk", true, 1);
    if (UniScrs::isAnimComplete(me) && !isDie) {
        // Clearing this lets the message receiver start the next shooting animation.
        isShooting = false;
        UniScrs::SetAnim(me, "Stand", true, 1);
    }
    // The name test starts the death animation once instead of again in each frame.
    if (isDie && !UniScrs::isAnimName(me, "Die")) UniScrs::SetAnim(me, "Die", false, 1);
    if (UniScrs::SqrtDistance2(p, target) < ZombieBScr::kGlideSqr) {
        // Covers a share of the remaining way: 30 percent in a frame of 0.02 s. The clamp keeps a
        // frame longer than 1/15 s from overshooting the target.
        const float f = std::clamp(world().clock().deltaTime() * 15.0f, 0.0f, 1.0f);
        t.setPosition(p + (target - p) * f);
    } else {
        // A gap of kGlideSqr or more is jumped, not glided.
        t.setPosition(target);
    }
}

void HeroBScr::Register(engine::Registry& r) {
    r.Add<HeroBScr>("HeroBScr")
        .field("newScin", &HeroBScr::newScin)
        .field("target", &HeroBScr::target)
        .field("IsRight", &HeroBScr::IsRight)
        .field("isShooting", &HeroBScr::isShooting)
        .field("isDie", &HeroBScr::isDie);
}

}  // namespace holdout
