#pragma once

#include "core/HeroLife.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Vector3.h"
#include "platform/skeleton/SkeletonData.h"

namespace holdout {

class GeneralScr;

/// The copy of the other device's hero: it glides towards the position the last message gave it,
/// stands, walks, shoots and dies as told. Zombies may pick it as a target, but nothing hurts it.
class HeroBScr : public engine::Component, public HeroLife {
public:
    /// The look the copy takes on the client.
    engine::AssetRef<skeleton::SkeletonData> newScin;
    engine::Vector3 target;
    bool IsRight = true;
    /// A shooting animation plays.
    bool isShooting = false;
    /// The other hero is dead.
    bool isDie = false;

    void Start() override;
    void Update() override;

    bool IsDead() const override { return isDie; }

    static void Register(engine::Registry& r);

private:
    engine::Ref<GeneralScr> _GeneralScr;
};

}  // namespace holdout
