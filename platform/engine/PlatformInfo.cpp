/*
 * Reads the build kind through the world's service lookup, so callers need no null check of their
 * own.
 */
#include "platform/engine/PlatformInfo.h"

#include "platform/engine/World.h"

namespace engine {

PlatformKind PlatformInfo::KindOf(const World& world) {
    const PlatformInfo* info = world.service<PlatformInfo>();
    return info != nullptr ? info->kind() : PlatformKind::Desktop;
}

}  // namespace engine
