/*
 * Keeps the hold as a service of the world, so each world has its own flag. A missing service
 * reads as not held, and Set creates one only when a hold is first turned on.
 */
#include "platform/engine/EffectsHold.h"

#include "platform/engine/World.h"

#include <memory>

namespace engine {

bool EffectsHold::IsHeld(const World& world) {
    const EffectsHold* hold = world.service<EffectsHold>();
    return hold != nullptr && hold->held;
}

float EffectsHold::DeltaTime(const World& world) { return IsHeld(world) ? 0.0f : world.clock().deltaTime(); }

void EffectsHold::Set(World& world, bool held) {
    EffectsHold* hold = world.service<EffectsHold>();
    if (hold == nullptr) {
        if (!held) return;
        auto made = std::make_shared<EffectsHold>();
        hold = made.get();
        world.SetService(made);
    }
    hold->held = held;
}

}  // namespace engine
