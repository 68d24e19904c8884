/*
 * Single entry point that registers both figure components with the registry, each through its own
 * Register.
 */
#include "platform/skeleton/SkeletonRegistration.h"

#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"

namespace skeleton {

void RegisterSkeleton(engine::Registry& registry) {
    SkeletonAnimation::Register(registry);
    SkeletonGraphic::Register(registry);
}

}  // namespace skeleton
