/*
 * Answers questions about actions from one constant table, with the enum value as the row index.
 * Enum and table must therefore change together, or an action would take another's settings name
 * and control.
 */
#include "platform/input/PlayerAction.h"

namespace input {

namespace {

struct ActionInfo {
    std::string_view name;     // in the settings file
    std::string_view control;  // the virtual control, before the player's number
    bool isAxis;
    float value;
};

// In the order of PlayerAction.
constexpr std::array<ActionInfo, kPlayerActions> kActions = {{
    {"MoveLeft", "Horizontal", true, -1},
    {"MoveRight", "Horizontal", true, 1},
    {"MoveUp", "Vertical", true, 1},
    {"MoveDown", "Vertical", true, -1},
    {"Fire", "Fire", false, 0},
    {"Shop", "Shop", false, 0},
    {"NextWeapon", "BuyWeapon", false, 0},
    {"ChangeWeapon", "ChangeWeapon", false, 0},
    {"Cartridges", "BuyAmmo", false, 0},
    {"BuyBarricade", "BuyBarricade", false, 0},
    {"ConfirmBarricade", "AcceptBuild", false, 0},
    {"CancelBarricade", "CancelBuild", false, 0},
    {"Spell1", "Spell1", false, 0},
    {"Spell2", "Spell2", false, 0},
}};

// at() throws std::out_of_range for PlayerAction::Count or another value without a row.
const ActionInfo& Info(PlayerAction action) { return kActions.at(static_cast<std::size_t>(action)); }

}  // namespace

std::array<PlayerAction, kPlayerActions> AllPlayerActions() {
    std::array<PlayerAction, kPlayerActions> all{};
    // The cast relies on the enumerators counting up from 0 without gaps.
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<PlayerAction>(i);
    return all;
}

std::string_view ActionName(PlayerAction action) { return Info(action).name; }

// The match is exact and case-sensitive; an unknown name gives nullopt.
std::optional<PlayerAction> ActionFromName(std::string_view name) {
    for (PlayerAction a : AllPlayerActions()) {
        if (ActionName(a) == name) return a;
    }
    return std::nullopt;
}

VirtualControl ControlOf(PlayerAction action, int player) {
    const ActionInfo& info = Info(action);
    // MoveLeft of player 2 gives "Horizontal2", an axis at -1; NextWeapon of player 1 gives the
    // button "BuyWeapon1".
    return {std::string(info.control) + std::to_string(player), info.isAxis, info.value};
}

}  // namespace input
