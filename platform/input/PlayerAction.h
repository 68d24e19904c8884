#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace input {

/// What a keyboard player can do; each is one virtual axis direction or one virtual button of that player.
enum class PlayerAction {
    MoveLeft, MoveRight, MoveUp, MoveDown,
    Fire, Shop, NextWeapon, ChangeWeapon, Cartridges,
    BuyBarricade, ConfirmBarricade, CancelBarricade,
    Spell1, Spell2,
    Count
};

constexpr std::size_t kPlayerActions = static_cast<std::size_t>(PlayerAction::Count);
/// The players the keyboard can drive.
constexpr int kKeyboardPlayers = 2;

/// Every action, in the order the settings list them.
std::array<PlayerAction, kPlayerActions> AllPlayerActions();

/// The action's name in the settings file ("MoveLeft", "Fire", "NextWeapon").
std::string_view ActionName(PlayerAction action);
std::optional<PlayerAction> ActionFromName(std::string_view name);

/// The virtual control an action of player n (1, 2 ...) drives: an axis pushed to `value`, or a button.
struct VirtualControl {
    std::string name;  ///< "Horizontal1", "Fire2", "BuyWeapon1" ...
    bool isAxis = false;
    float value = 0;   ///< axes: −1 or 1
};
VirtualControl ControlOf(PlayerAction action, int player);

}  // namespace input
