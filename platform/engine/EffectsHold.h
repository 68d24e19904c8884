#pragma once

namespace engine {

class World;

/// Whether the world's moving decoration stands still: skeletons, particles and whatever else only shows motion
/// read `DeltaTime` instead of the clock's frame time, and stop while the hold is on. The clock, delayed calls and
/// everything else go on. The game turns it on while its level waits behind a pause; a world without the service
/// is never held.
class EffectsHold {
public:
    bool held = false;

    static bool IsHeld(const World& world);
    /// The clock's frame time, or 0 while held.
    static float DeltaTime(const World& world);
    /// Turns the hold on or off, setting the service up the first time.
    static void Set(World& world, bool held);
};

}  // namespace engine
