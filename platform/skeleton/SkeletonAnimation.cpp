/*
 * Registers the component type with the engine, running its description through DescribeFigure
 * before adding the two sorting fields.
 */
#include "platform/skeleton/SkeletonAnimation.h"

namespace skeleton {

void SkeletonAnimation::Register(engine::Registry& registry) {
    auto b = registry.Add<SkeletonAnimation>("SkeletonAnimation");
    DescribeFigure(b);
    b.field("sortingLayerName", &SkeletonAnimation::sortingLayerName)
        .field("sortingOrder", &SkeletonAnimation::sortingOrder);
}

}  // namespace skeleton
