#pragma once

#include "platform/engine/Registry.h"

namespace physics {

/// Registers the collider and rigid body classes.
void RegisterPhysics(engine::Registry& registry);

}  // namespace physics
