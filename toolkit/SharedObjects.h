#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace holdout {

/// The way to the objects the scenes bring under a fixed name ("GeneralObj", "Canvas",
/// "GameManager", "Main Camera" ...), one per world (a world service).
///
/// Get(world, name) answers as world.Find(name) does (the first active object of that name, in
/// creation order), but keeps the answer as a weak reference and searches again only when that
/// reference reads as gone (destroyed, as a scene load destroys its objects), its object is no
/// longer active, or it has been renamed. While no such object is there, every call searches.
///
/// The answers agree with Find's as long as at most one active object bears the name, and also
/// while a newer copy of a surviving object lives next to it (the controller a new scene brings
/// before it destroys itself): the older one is both the cached and the first.
class SharedObjects {
public:
    static constexpr std::string_view kCanvas = "Canvas";
    static constexpr std::string_view kMainCamera = "Main Camera";

    static engine::GameObject* Get(engine::World& world, std::string_view name);
    /// The component T of that object, or nullptr.
    template <class T>
    static T* Get(engine::World& world, std::string_view name) {
        engine::GameObject* o = Get(world, name);
        return o != nullptr ? o->GetComponent<T>() : nullptr;
    }
    /// The interface root of the scene.
    static engine::GameObject* Canvas(engine::World& world) { return Get(world, kCanvas); }
    static engine::GameObject* MainCamera(engine::World& world) { return Get(world, kMainCamera); }

private:
    engine::GameObject* Lookup(engine::World& world, std::string_view name);

    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> found_;
};

}  // namespace holdout
