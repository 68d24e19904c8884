#pragma once

#include "core/Cue.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>

namespace holdout {

class GeneralScr;

/// An enemy blast (left by a projectile, or a zombie template of its own). At the moment of the
/// explosion, BoomDelay seconds after its start or when its template calls BoomDamage by name,
/// every item and player 1's hero within reach is hurt, less with distance, and the camera
/// shakes. A blast goes off once.
class EnemyBoomScr : public engine::Component {
public:
    /// Damage at the centre.
    float Dmg = 20;
    /// Knock-back strength given to the hero.
    float DmgPower = 12;
    /// Reach, squared world units (90000 = 300 units).
    float SqrtDistance = 90000;
    /// Sound cue of the blast.
    std::int32_t NumOfSound = Cue::Blast;
    /// Camera shake amplitude.
    float ShakePower = 10;
    /// Seconds from the blast's start to the explosion; below 0 it waits for a call by name.
    float BoomDelay = -1;
    engine::Ref<GeneralScr> _GeneralScr;
    /// Squared distance of the object being hurt.
    float dist = 0;

    void Awake() override;
    /// Schedules the explosion when BoomDelay says so.
    void Start() override;

    /// The explosion.
    void BoomDamage();

    /// The fall-off at squared distance `sqr`: 1 at the centre, 0 at the edge of the reach.
    float Falloff(float sqr) const;

    static void Register(engine::Registry& r);

private:
    bool exploded_ = false;
};

}  // namespace holdout
