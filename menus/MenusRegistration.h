#pragma once

#include "platform/engine/Registry.h"

namespace holdout {

/// Registers every component class of the menus.
void RegisterMenus(engine::Registry& registry);

}  // namespace holdout
