#include "zombies/HeroSearch.h"

#include "core/GeneralScr.h"
#include "platform/engine/World.h"

namespace holdout {

engine::GameObject* HeroSearch::FirstHero(engine::World& world, std::int32_t& counter) {
    // A level creates "Hero1Obj" before any zombie; the bound keeps a scene without heroes from
    // searching for ever.
    while (counter <= kMaxHeroes) {
        engine::GameObject* found = GeneralScr::HeroOf(world, counter);
        ++counter;
        if (found != nullptr) return found;
    }
    return nullptr;
}

}  // namespace holdout
