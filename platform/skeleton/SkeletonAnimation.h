#pragma once

#include "platform/engine/Registry.h"
#include "platform/skeleton/SkeletonComponent.h"

#include <cstdint>
#include <string>

namespace skeleton {

/// A figure drawn in the world, sorted with the sprites by draw layer, then by order, then by creation.
class SkeletonAnimation : public SkeletonComponent {
public:
    /// Name of the draw layer the mesh is drawn in.
    std::string sortingLayerName = "Default";
    /// Order of the mesh inside its layer: higher draws in front.
    std::int32_t sortingOrder = 0;

    static void Register(engine::Registry& registry);
};

}  // namespace skeleton
