#pragma once

#include "core/ManagedUpdate.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <vector>

namespace holdout {

class GeneralScr;

/// A ranged zombie's projectile (spit, acid, ice, fire ball): flies straight along its start
/// rotation, hurts the first hero or item it touches and ends with that contact, or after 3 s.
/// Wherever it ends it may leave a blast behind (BoomObj).
class EnemyBulletScr : public ManagedUpdate {
public:
    /// Seconds a projectile lives when it touches nothing.
    static constexpr float kLifeSeconds = 3;

    // ----- Data, in declaration order -----

    /// Not read.
    bool isRightSide = true;
    /// Damage on contact; the zombie that fires sets its own.
    float Dmg = 1;
    /// Speed factor: the step per frame is Speed x frame time x 30 units.
    float Speed = 10;
    /// Seconds the projectile stays invisible after creation (0: visible at once).
    float VisibleOnTime = 0;
    /// Not read.
    std::vector<engine::AssetRef<ui::Sprite>> BulletsSprites;
    /// Left where the projectile ends (none: nothing), offset by BoomDeltaCoord.
    engine::TemplateRef BoomObj;
    engine::Vector3 BoomDeltaCoord;
    /// Flight vector: 100 x the unit vector of the z rotation.
    engine::Vector3 MoveVector;
    /// Not read.
    std::int32_t CountDmg = 5;
    engine::Ref<engine::GameObject> generalobj;
    /// Freezes, or burns with acid, the hero it hits.
    bool isIce = false;
    bool isAcid = false;
    engine::Ref<GeneralScr> _GeneralScr;
    /// Something was hit already: later contacts are ignored.
    bool hitEnemy = false;
    /// The hero or item last hit.
    engine::Ref<engine::Component> _HeroScr;
    engine::Ref<engine::Component> _ItemScr;

    // ----- Hooks -----
    void Start() override;
    void OnTriggerEnter2D(engine::Component& other) override;
    /// Leaves BoomObj behind.
    void OnDestroy() override;

    // ----- Operations -----
    void UpdateMe() override;
    void CalculateMoveVector();
    void EnableVisible();
    void _Destroy();

    static void Register(engine::Registry& r);

private:
    /// Ends the projectile; its blast follows from the destruction.
    void End();

    bool ended_ = false;
};

}  // namespace holdout
