#pragma once

#include <cstdint>

namespace engine {
class World;
}

namespace holdout {

/// A hash of the simulation's state: the random source and every object's name, activity, position and turn.
/// Interface elements do not count: their layout follows the window's size, and what some show follows the
/// viewer's devices (key hints exist only in a window). Whatever in the interface changes the course shows in the
/// objects of the field a frame later.
std::uint64_t HashWorld(engine::World& world);

}  // namespace holdout
