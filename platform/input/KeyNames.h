#pragma once

#include "platform/input/PlayerAction.h"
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
    /// The name of the key that does the action of keyboard player 1 or 2 now: by the world's KeyBindings service
    /// (the settings' live bindings), or the defaults when it has none. What a button's key hint shows.
    static std::string NameOfAction(const engine::World& world, int player, PlayerAction action);

protected:
    KeyNames() = default;
    KeyNames(const KeyNames&) = default;
    KeyNames& operator=(const KeyNames&) = default;
};

}  // namespace input
