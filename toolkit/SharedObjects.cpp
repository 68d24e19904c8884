/*
 * Finds scene objects by name through a cache held as a world service. The static Get creates that
 * service on first use; Lookup then answers from the stored reference or searches the world again.
 */
#include "toolkit/SharedObjects.h"

#include "platform/engine/World.h"

#include <memory>

namespace holdout {

engine::GameObject* SharedObjects::Get(engine::World& world, std::string_view name) {
    auto* cache = world.service<SharedObjects>();
    if (cache == nullptr) {
        auto created = std::make_shared<SharedObjects>();
        // The raw pointer is taken first because the move empties created.
        cache = created.get();
        world.SetService(std::move(created));
    }
    return cache->Lookup(world, name);
}

engine::GameObject* SharedObjects::Lookup(engine::World& world, std::string_view name) {
    auto it = found_.find(name);
    if (it != found_.end()) {
        engine::GameObject* o = it->second.get();
        if (o != nullptr && o->activeInHierarchy() && o->name() == name) return o;
    }
    engine::GameObject* o = world.Find(name);
    if (o == nullptr) return nullptr;
    // Names enter the map only after a successful search.
    if (it == found_.end()) it = found_.emplace(std::string(name), engine::Ref<engine::GameObject>()).first;
    it->second = o;
    return o;
}

}  // namespace holdout
