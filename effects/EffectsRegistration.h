#pragma once

#include "platform/engine/Registry.h"

namespace holdout {

/// Registers the presentation effects: the blood painter, the skeleton update optimiser, draw orders and the
/// removal of one-shot effects.
void RegisterEffects(engine::Registry& registry);

}  // namespace holdout
