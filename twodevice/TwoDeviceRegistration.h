#pragma once

#include "platform/engine/Registry.h"

namespace holdout {

/// Registers every component class of two-device play.
void RegisterTwoDevice(engine::Registry& registry);

}  // namespace holdout
