#pragma once

#include <cstdint>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace holdout {

/// The start-up search of zombies and their movers for a first hero to chase.
class HeroSearch {
public:
    /// Players, and so hero objects, of one level at most.
    static constexpr std::int32_t kMaxHeroes = 4;

    /// The first existing object among "Hero<counter>Obj", "Hero<counter+1>Obj", ... up to
    /// kMaxHeroes; `counter` is left one past the last number tried. nullptr when there is none.
    static engine::GameObject* FirstHero(engine::World& world, std::int32_t& counter);
};

}  // namespace holdout
