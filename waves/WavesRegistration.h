#pragma once

#include "platform/engine/Registry.h"

namespace holdout {

/// Registers every component class of waves and spawning.
void RegisterWaves(engine::Registry& registry);

}  // namespace holdout
