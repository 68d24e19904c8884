#pragma once

#include "core/Cue.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>

namespace holdout {

class GeneralScr;
class HeroScr;

/// A hero's blast: hurts every zombie within its radius, most at the centre, shakes the camera
/// and plays its sound. Its creator (an explosive bullet, a mine, a spell) sets Dmg and
/// SqrtDistance right after creating it; the blast goes off once, on its start, so it always
/// uses the adjusted values.
class HeroBoomScr : public engine::Component {
public:
    /// Damage at the centre.
    float Dmg = 100;
    /// Not used by hero blasts.
    float DmgPower = 12;
    /// Squared radius (90000 is 300 units).
    float SqrtDistance = 90000;
    /// Sound cue of the blast.
    std::int32_t NumOfSound = Cue::Blast;
    /// Camera shake amplitude.
    float ShakePower = 10;
    engine::Ref<GeneralScr> _GeneralScr;
    /// Not used.
    engine::Ref<HeroScr> _HeroScr;
    /// Squared distance of the zombie being processed.
    float dist = 0;

    void Start() override;

    /// Applies the blast; a blast goes off only once.
    void BoomDamage();
    /// Whether the blast has gone off.
    bool exploded() const { return exploded_; }

    static void Register(engine::Registry& r);

private:
    bool exploded_ = false;
};

}  // namespace holdout
