#include "platform/input/KeyNames.h"

#include "platform/engine/World.h"

namespace input {

std::string KeyNames::NameIn(const engine::World& world, Scancode code) {
    const KeyNames* names = world.service<KeyNames>();
    std::string name = names != nullptr ? names->NameOf(code) : std::string();
    return name.empty() ? UsKeyName(code) : name;
}

}  // namespace input
