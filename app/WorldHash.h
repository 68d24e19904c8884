#pragma once

#include <cstdint>

namespace engine {
class World;
}

namespace holdout {

/// A hash of the simulation's state: the random source and every object's name, activity, position and turn.
/// Interface elements count by name and activity only, since their layout follows the window's size.
std::uint64_t HashWorld(engine::World& world);

}  // namespace holdout
