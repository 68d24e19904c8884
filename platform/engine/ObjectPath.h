#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Where a referenced object stands relative to the object holding the reference, inside the
/// tree built from one data file: go up `up` parents, then down through child indices. When
/// `acrossRoots` is set the walk goes from the holder's root to another root of the scene
/// (down[0] picks the root).
struct ObjectPath {
    std::uint16_t up = 0;
    bool acrossRoots = false;
    std::vector<std::uint16_t> down;
};

}  // namespace engine
