#pragma once

#include "platform/engine/Registry.h"

namespace holdout {

/// Registers every component class of the in-level interface.
void RegisterHud(engine::Registry& registry);

}  // namespace holdout
