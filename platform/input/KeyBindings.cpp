/*
 * Holds one key for each action of each keyboard player, starting from the defaults, beside a
 * fixed table of keys shared by all. Bind changes a slot after IsBindable has accepted the key,
 * and uses SlotOf to find a slot that already has it, so that the two swap keys instead of sharing
 * one.
 */
#include "platform/input/KeyBindings.h"

#include <algorithm>

namespace input {

namespace {

using namespace scancode;

// In the order of PlayerAction.
constexpr std::array<std::array<Scancode, kPlayerActions>, kKeyboardPlayers> kDefaults = {{
    {Letter('A'), Letter('D'), Letter('W'), Letter('S'), kSpace, Letter('Q'), Letter('E'), Letter('R'), Letter('F'),
     Letter('G'), Letter('Z'), Letter('X'), k1, k1 + 1},
    {kLeft, kRight, kUp, kDown, kRightControl, kInsert, kHome, kPageUp, kDelete, kEnd, kPageDown, kBackspace,
     kKeypad1, kKeypad2},
}};

constexpr std::array kFixed = {
    KeyBindings::FixedKey{kEscape, "Pause"},
    KeyBindings::FixedKey{kReturn, "Submit"},
    KeyBindings::FixedKey{kKeypadEnter, "Submit"},
    KeyBindings::FixedKey{Letter('B'), "ConstructShop"},
    KeyBindings::FixedKey{Letter('H'), "BuyStock1"},
    KeyBindings::FixedKey{Letter('J'), "BuyStock2"},
    KeyBindings::FixedKey{Letter('K'), "BuyStock3"},
    KeyBindings::FixedKey{Letter('N'), "PlaceStock"},
    KeyBindings::FixedKey{Letter('C'), "PlaceStockOk"},
    KeyBindings::FixedKey{Letter('V'), "PlaceStockCancel"},
};

}  // namespace

KeyBindings::KeyBindings() : keys_(kDefaults) {}

Scancode KeyBindings::key(int player, PlayerAction action) const {
    // 0 stands for no key; IsBindable refuses it, so Bind never stores it.
    if (!Valid(player)) return 0;
    return keys_[static_cast<std::size_t>(player - 1)].at(static_cast<std::size_t>(action));
}

// Unlike key(), this does not check the player, so callers must pass a valid one.
Scancode& KeyBindings::at(int player, PlayerAction action) {
    return keys_[static_cast<std::size_t>(player - 1)].at(static_cast<std::size_t>(action));
}

std::optional<KeyBindings::Slot> KeyBindings::SlotOf(Scancode code) const {
    for (int player = 1; player <= kKeyboardPlayers; ++player) {
        for (PlayerAction action : AllPlayerActions()) {
            if (key(player, action) == code) return Slot{player, action};
        }
    }
    return std::nullopt;
}

KeyBindings::Change KeyBindings::Bind(int player, PlayerAction action, Scancode code) {
    Change change;
    // The refused change goes back with taken unset by this function, and no slot is touched.
    if (!Valid(player) || action == PlayerAction::Count || !IsBindable(code)) return change;
    change.taken = true;
    change.previous = key(player, action);
    // Binding a key to the slot that has it counts as taken, without a swap.
    if (change.previous == code) return change;
    // The holder is sought before the new key is written, or the search could find the slot being
    // bound. Example: if player 1 puts Left in place of D, player 2's first default slot gets D.
    if (auto holder = SlotOf(code)) {
        at(holder->player, holder->action) = change.previous;
        change.swappedWith = holder;
    }
    at(player, action) = code;
    return change;
}

bool KeyBindings::IsReserved(Scancode code) {
    if (code == kEscape || code == kF1 || code == kF11) return true;
    // The "Submit" keys are exempt, so Return and keypad Enter can be bound to an action as well,
    // while B or H cannot.
    return std::any_of(kFixed.begin(), kFixed.end(),
                       [code](const FixedKey& k) { return k.code == code && k.button != "Submit"; });
}

bool KeyBindings::IsBindable(Scancode code) { return code > 3 && code < kLimit && !IsReserved(code); }

std::span<const KeyBindings::FixedKey> KeyBindings::FixedKeys() { return kFixed; }

}  // namespace input
