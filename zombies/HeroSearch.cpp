#include "zombies/HeroSearch.h"

#include "platform/engine/World.h"

#include <string>

namespace holdout {

engine::GameObject* HeroSearch::FirstHero(engine::World& world, std::int32_t& counter) {
    // A level creates "Hero1Obj" before any zombie; the bound keeps a scene without heroes from
    // searching for ever.
    while (counter <= kMaxHeroes) {
        engine::GameObject* found = world.Find("Hero" + std::to_string(counter) + "Obj");
        ++counter;
        if (found != nullptr) return found;
    }
    return nullptr;
}

}  // namespace holdout
