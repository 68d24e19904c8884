#pragma once

#include "core/ManagedUpdate.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <vector>

namespace holdout {

class ZombieScr;

/// A hero's bullet: flies straight along its rotation, hurts the first zombie hit box it touches
/// (blood splash, falling drop, maybe a blast) and is gone, or is gone after 3 s. Moved by the
/// per-frame dispatcher.
///
/// The hooks are defined in this header on purpose (no key function), so code below the heroes
/// module (the two-device receiver) can look a bullet up by type without linking this module.
class BulletScr : public ManagedUpdate {
public:
    /// Not used.
    bool isRightSide = true;
    /// Damage on hit; the shooter sets the weapon's.
    float Dmg = 1;
    /// Flight speed factor: Speed * 30 world units per second.
    float Speed = 10;
    /// When above 0, the bullet stays invisible this many seconds after creation.
    float VisibleOnTime = 0;
    /// Bullet picture per weapon number - 1; the shooter picks the entry.
    std::vector<engine::AssetRef<ui::Sprite>> BulletsSprites;
    /// Not used.
    engine::TemplateRef BoomObj;
    /// Flight vector: unit direction * 100, computed on start.
    engine::Vector3 MoveVector;
    /// Not used.
    std::int32_t CountDmg = 5;
    /// On hit, the bullet also leaves a blast (DopObjects[0]).
    bool IsBoom = false;
    std::vector<engine::TemplateRef> DopObjects;
    /// Not used.
    std::vector<engine::Ref<engine::GameObject>> Zombies;
    /// "GeneralObj".
    engine::Ref<engine::GameObject> generalobj;
    /// Not used.
    float ZombDist = 0;
    /// Last blood drop created.
    engine::Ref<engine::GameObject> BloodObj;
    /// Already hit: later contacts are ignored.
    bool hitEnemy = false;
    /// The zombie hit.
    engine::Ref<ZombieScr> Zombie;
    /// Not used.
    engine::Ref<engine::Component> ZombieB;
    /// The blast created on hit.
    engine::Ref<engine::GameObject> BoomCreatedObj;

    void Start() override { Begin(); }
    void UpdateMe() override { Fly(); }
    void OnTriggerEnter2D(engine::Component& other) override { Touch(other); }

    void EnableVisible();
    void CalculateMoveVector();
    void _Destroy();

    static void Register(engine::Registry& r);

private:
    void Begin();
    void Fly();
    void Touch(engine::Component& other);
    void Bleed(ZombieScr& z);
};

}  // namespace holdout
