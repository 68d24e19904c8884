#pragma once

#include "platform/engine/Registry.h"
#include "platform/skeleton/SkeletonComponent.h"

namespace skeleton {

/// A figure drawn as an interface element (a portrait): its canvas draws it in its place in the hierarchy, in the
/// space of its object's transform.
class SkeletonGraphic : public SkeletonComponent {
public:
    static void Register(engine::Registry& registry);
};

}  // namespace skeleton
