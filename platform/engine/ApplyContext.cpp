/*
 * Turns a relative object path into the object it points at.
 */
#include "platform/engine/ApplyContext.h"

#include "platform/engine/GameObject.h"

namespace engine {

// Climbs path.up parents from `self`, then follows child indices: up 1 with down {2, 0} takes the
// parent's child 2, then its child 0. Climbing past the top gives null.
GameObject* ApplyContext::Resolve(const ObjectPath& path) const {
    Transform* at = self != nullptr ? &self->transform() : nullptr;
    for (int i = 0; i < path.up && at != nullptr; ++i) at = at->parent();
    if (at == nullptr) return nullptr;
    std::size_t first = 0;
    if (path.acrossRoots) {
        if (sceneRoots == nullptr || path.down.empty() || path.down[0] >= sceneRoots->size()) return nullptr;
        at = &(*sceneRoots)[path.down[0]]->transform();
        // Index 0 was spent on choosing the root.
        first = 1;
    }
    for (std::size_t i = first; i < path.down.size() && at != nullptr; ++i) at = at->GetChild(path.down[i]);
    return at != nullptr ? &at->gameObject() : nullptr;
}

}  // namespace engine
