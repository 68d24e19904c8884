#pragma once

namespace engine {

/// A cheap identity of a type, for lookups made every frame: the address of a constant of its
/// own (one per type in the program), compared as a pointer, with no name to hash or compare.
template <class T>
const void* TypeKey() {
    static constexpr char key = 0;
    return &key;
}

}  // namespace engine
