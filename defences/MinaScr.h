#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"

#include <cstdint>
#include <vector>

namespace holdout {

class GeneralScr;

/// A mine a spell lays: it goes off when a zombie comes within Radius (checked twice a second)
/// or after 60 s. It is an item (an ItemScr on the same object): going off means its item health
/// goes to 0, and whatever removes it during the level - its trigger, its time-out, zombies
/// wearing it down - leaves its blast, a hero blast (BoomObj carries a HeroBoomScr) with the
/// mine's damage and reach.
///
/// The caster sets Level and BoomRadiusSqr between creation and the start. The trigger and the
/// time-out run only where the game is simulated (one device, or the server of two).
class MinaScr : public engine::Component {
public:
    /// Damage level: blast damage = Level x 30.
    std::int32_t Level = 1;
    /// The blast made when the mine goes off.
    engine::TemplateRef BoomObj;
    /// Trigger distance (world units, compared squared).
    std::int32_t Radius = 1000;
    /// Blast reach, squared world units (90000 = 300 units), handed to the blast.
    std::int32_t BoomRadiusSqr = 90000;
    /// Blast damage at the centre.
    float Dmg = 30;
    engine::Ref<GeneralScr> _GeneralScr;
    /// Objects tagged "Zombies" at the last check.
    std::vector<engine::Ref<engine::GameObject>> Zombies;
    /// The blast made.
    engine::Ref<engine::GameObject> obj;

    /// Blast damage per level.
    static constexpr float kDmgPerLevel = 30;
    /// Seconds between trigger checks, and until the mine goes off by itself.
    static constexpr float kCheckInterval = 0.5f;
    static constexpr float kLifetime = 60;

    void Start() override;
    void OnDestroy() override;

    /// One trigger check; reschedules itself.
    void HitZombie();
    /// The mine's time is up: it goes off.
    void TimeOut();

    static void Register(engine::Registry& r);

private:
    bool Simulates() const;
    /// Paused on a single device: the mine neither checks nor goes off.
    bool Held() const;
    /// Pause seen since the last time-out, which the time-out adds to the mine's life.
    float pausedSeconds_ = 0;
    void GoOff();

    /// The level's wave director, seen on start: once it is gone the level is being taken down,
    /// and a mine swept away with it leaves no blast in the next scene.
    engine::Ref<engine::GameObject> level_;
    bool inLevel_ = false;
};

}  // namespace holdout
