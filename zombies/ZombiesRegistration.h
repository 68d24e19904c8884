#pragma once

#include "platform/engine/Registry.h"

namespace holdout {

/// Registers the zombies' components: behaviour, mover, projectiles, blasts and corpses.
void RegisterZombies(engine::Registry& registry);

}  // namespace holdout
