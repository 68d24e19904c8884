/*
 * Registers the effect components in one call, each through its own static Register. A component
 * that must be known to the registry by name needs its line here.
 */
#include "effects/EffectsRegistration.h"

#include "effects/AnimDestroy.h"
#include "effects/AnimEnd.h"
#include "effects/GetParentOrderScr.h"
#include "effects/PaintTest.h"
#include "effects/ParticlesDestroy.h"
#include "effects/SetOrder.h"
#include "effects/SpineOptimize.h"

namespace holdout {

void RegisterEffects(engine::Registry& registry) {
    PaintTest::Register(registry);
    SpineOptimize::Register(registry);
    SetOrder::Register(registry);
    GetParentOrderScr::Register(registry);
    ParticlesDestroy::Register(registry);
    AnimDestroy::Register(registry);
    AnimEnd::Register(registry);
}

}  // namespace holdout
