#pragma once

#include "platform/input/Scancode.h"

#include <string>

namespace engine {
class World;
}

namespace input {

/// Names keys as the player's keyboard layout prints them. The window sets one that asks the layout; without
/// one (headless) the US names stand in.
class KeyNames {
public:
    virtual ~KeyNames() = default;
    /// The printed name of the key at that position; never empty.
    virtual std::string NameOf(Scancode code) const = 0;

    /// The name by the world's KeyNames service, or the US name when it has none.
    static std::string NameIn(const engine::World& world, Scancode code);

protected:
    KeyNames() = default;
    KeyNames(const KeyNames&) = default;
    KeyNames& operator=(const KeyNames&) = default;
};

}  // namespace input
