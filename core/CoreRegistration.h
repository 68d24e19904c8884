#pragma once

#include "platform/engine/Registry.h"

namespace holdout {

/// Registers every component class of the game core.
void RegisterCore(engine::Registry& registry);

}  // namespace holdout
