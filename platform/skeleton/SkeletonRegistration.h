#pragma once

#include "platform/engine/Registry.h"

namespace skeleton {

/// Registers the figure components (SkeletonAnimation, SkeletonGraphic).
void RegisterSkeleton(engine::Registry& registry);

}  // namespace skeleton
