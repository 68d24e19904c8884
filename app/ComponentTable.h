#pragma once

#include "platform/engine/Registry.h"

#include <memory>

namespace holdout {

/// Every component kind of the game, in one table: each module's registration in turn.
std::shared_ptr<engine::Registry> BuildComponentTable();

}  // namespace holdout
