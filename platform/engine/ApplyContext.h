#pragma once

#include "platform/engine/ObjectPath.h"

#include <vector>

namespace engine {

class GameObject;

/// What a loaded field value needs while it is written into a new object: the object that
/// holds the field and, while a scene is built, the scene's roots.
struct ApplyContext {
    GameObject* self = nullptr;
    const std::vector<GameObject*>* sceneRoots = nullptr;

    /// The object an ObjectPath names from `self`, or nullptr.
    GameObject* Resolve(const ObjectPath& path) const;
};

}  // namespace engine
