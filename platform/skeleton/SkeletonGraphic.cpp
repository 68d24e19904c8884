/*
 * Registers the component by name and lets DescribeFigure complete the registry entry.
 */
#include "platform/skeleton/SkeletonGraphic.h"

namespace skeleton {

void SkeletonGraphic::Register(engine::Registry& registry) {
    auto b = registry.Add<SkeletonGraphic>("SkeletonGraphic");
    DescribeFigure(b);
}

}  // namespace skeleton
