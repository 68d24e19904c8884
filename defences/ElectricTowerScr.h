#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector3.h"

#include <cstdint>
#include <vector>

namespace holdout {

class GeneralScr;

/// The electric tower a spell puts on the field: twice a second it zaps every zombie within its
/// reach, until it runs out of time or zombies wear its item health down. It is an item (an
/// ItemScr on the same object removes it when its health is gone).
///
/// The caster sets the three levels between creation and the tower's start. Child 0 is the
/// visible range ring: it is scaled with the reach, and the reach is measured from it. Zaps,
/// the time-out and the refresh of the zombie list run only where the game is simulated (one
/// device, or the server of two); a client's tower only shows.
class ElectricTowerScr : public engine::Component {
public:
    /// Radius level (1 or 3): each level above 1 stretches the reach by 30 %.
    std::int32_t LevelRadius = 1;
    /// Damage level; becomes the damage per zap.
    std::int32_t LevelDmg = 1;
    /// Endurance level: multiplies the item health and stretches the lifetime by 30 % a level.
    std::int32_t LevelHp = 1;
    /// Reach, squared world units (40000 = 200 units), before the radius level scales it.
    float Radius = 40000;
    /// Damage per zap (= LevelDmg after start).
    float Dmg = 1;
    /// Local scale of the range ring at start.
    engine::Vector3 StartSize;
    engine::Ref<GeneralScr> _GeneralScr;
    /// All objects tagged "Zombies", refreshed every frame.
    std::vector<engine::Ref<engine::GameObject>> Zombies;
    /// The bolt shown on each zap (none: no bolt). It is made at ZapFrom, turned towards the
    /// zombie and stretched along x so that its length of ZapLength units reaches it.
    engine::TemplateRef ZapObj;
    /// Where bolts leave the tower, from its position (world units).
    engine::Vector3 ZapFrom{0, 100, 0};
    /// Length of the bolt picture at scale 1 (world units).
    float ZapLength = 128;

    /// Seconds between zaps.
    static constexpr float kZapInterval = 0.5f;
    /// Seconds a tower of endurance level 1 lasts.
    static constexpr float kLifetime = 6;
    /// Bolts aim this high above a zombie's feet (world units).
    static constexpr float kZapAimHeight = 55;

    void Start() override;
    void Update() override;

    /// One zap of every zombie in reach; reschedules itself.
    void HitZombie();
    /// The tower's time is up: its item health goes to 0.
    void TimeOut();

    static void Register(engine::Registry& r);

private:
    bool Simulates() const;
    /// Paused on a single device: the tower neither zaps nor runs out.
    bool Held() const;
    /// Pause seen since the last time-out, which the time-out adds to the tower's life.
    float pausedSeconds_ = 0;
    /// Where the reach is measured from: the range ring, else the tower itself.
    engine::Vector3 Centre() const;
    void ShowZap(const engine::Vector3& target);
};

}  // namespace holdout
