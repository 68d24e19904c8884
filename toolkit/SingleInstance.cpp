/*
 * Marks an object to survive scene loads, then decides by a count of its name whether it stays or
 * is destroyed.
 */
#include "toolkit/SingleInstance.h"

#include "platform/engine/World.h"

namespace holdout {

bool SingleInstance::KeepFirst(engine::Component& component, bool first) {
    engine::World& world = component.world();
    engine::GameObject& object = component.gameObject();
    world.DontDestroyOnLoad(object);
    if (world.CountObjectsNamed(object.name()) <= 1) return true;
    if (!first) world.Destroy(&object);
    return first;
}

}  // namespace holdout
