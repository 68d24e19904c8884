#pragma once

#include "platform/engine/Registry.h"

namespace holdout {

/// Registers every component class of the heroes: the hero, its bullets and blasts, the cameras.
void RegisterHeroes(engine::Registry& registry);

}  // namespace holdout
