/*
 * Grows a crust from a tiny scale and replaces it with shards. IceStart resets the scale, Update
 * enlarges it, and IceEnd switches the object off.
 */
#include "effects/IceScr.h"

#include "platform/engine/World.h"

namespace holdout {

void IceScr::IceStart() {
    isIce = true;
    engine::Transform& t = transform();
    t.setLocalScale({kStartScale, kStartScale, t.localScale().z});
}

void IceScr::Update() {
    if (!isIce) return;
    engine::Transform& t = transform();
    engine::Vector3 s = t.localScale();
    // The step is per frame, not per second, so a higher frame rate grows the crust faster.
    if (s.x < kFullScale) {
        s.x += kGrowth;
        s.y += kGrowth;
        t.setLocalScale(s);
    }
}

void IceScr::IceEnd() {
    engine::Transform& t = transform();
    if (const engine::Template* crash = IceCrashObj.get()) {
        engine::GameObject& shards = world().Instantiate(*crash, t.position(), engine::Quaternion{});
        CreatedIceCrashObj = &shards;
        // The shards hang beside the crust, under its parent; as its children they would vanish
        // when it is deactivated below.
        shards.transform().SetParent(t.parent(), true);
    }
    isIce = false;
    gameObject().SetActive(false);
}

void IceScr::Register(engine::Registry& r) {
    r.Add<IceScr>("IceScr")
        .field("isIce", &IceScr::isIce)
        .field("IceCrashObj", &IceScr::IceCrashObj)
        .method("IceStart", &IceScr::IceStart)
        .method("IceEnd", &IceScr::IceEnd);
}

}  // namespace holdout
