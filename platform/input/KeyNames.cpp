/*
 * Resolves in two steps with a fallback in each: an action becomes a key position, and the
 * position becomes text.
 */
#include "platform/input/KeyNames.h"

#include "platform/engine/World.h"
#include "platform/input/KeyBindings.h"

namespace input {

std::string KeyNames::NameIn(const engine::World& world, Scancode code) {
    const KeyNames* names = world.service<KeyNames>();
    std::string name = names != nullptr ? names->NameOf(code) : std::string();
    // A service that answers with empty text is treated like no service.
    return name.empty() ? UsKeyName(code) : name;
}

std::string KeyNames::NameOfAction(const engine::World& world, int player, PlayerAction action) {
    const KeyBindings* live = world.service<KeyBindings>();
    return NameIn(world, live != nullptr ? live->key(player, action) : KeyBindings().key(player, action));
}

}  // namespace input
