#pragma once

#include "platform/input/PlayerAction.h"
#include "platform/input/Scancode.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace input {

/// Which key (by position) does each action of keyboard players 1 and 2. No key does two actions: binding a
/// key that another action holds gives that action the key this one had. The bindings only choose which key
/// feeds a virtual control; what "Fire1" or "Horizontal2" means stays the same whatever the keys.
class KeyBindings {
public:
    /// One action of one player (1 or 2).
    struct Slot {
        int player = 1;
        PlayerAction action = PlayerAction::Fire;
        bool operator==(const Slot&) const = default;
    };
    /// What Bind did.
    struct Change {
        bool taken = false;               ///< false: the key is reserved or not a key, nothing changed
        std::optional<Slot> swappedWith;  ///< the action that had the key and now has the old one
        Scancode previous = 0;            ///< the key the slot had before
    };
    /// Keys outside the bindings, fixed: what they press.
    struct FixedKey {
        Scancode code;
        std::string_view button;
    };

    /// W A S D, Space, Q E R F G Z X, 1 2 for player 1; the arrows, Right Ctrl, Insert Home Page Up Delete
    /// End Page Down Backspace, keypad 1 2 for player 2.
    KeyBindings();

    Scancode key(int player, PlayerAction action) const;
    /// The slot the key is bound to, nullopt for none.
    std::optional<Slot> SlotOf(Scancode code) const;
    /// Gives the slot the key; see Change. Players outside 1..2 change nothing.
    Change Bind(int player, PlayerAction action, Scancode code);
    void ResetToDefaults() { *this = KeyBindings(); }
    bool isDefault() const { return *this == KeyBindings(); }

    /// Escape (pause, and it cancels a choice of key), F1 (shows and hides the level interface), F11 (full
    /// screen) and the keys of player 1's construction window: no action can take them.
    static bool IsReserved(Scancode code);
    /// A position a keyboard can report and a player may take.
    static bool IsBindable(Scancode code);
    /// Escape is the pause button; Enter and keypad Enter press "Submit" (the menus' press) beside whatever
    /// action they are bound to; B, H J K, N, C V work player 1's construction window.
    static std::span<const FixedKey> FixedKeys();

    bool operator==(const KeyBindings&) const = default;

private:
    static bool Valid(int player) { return player >= 1 && player <= kKeyboardPlayers; }
    Scancode& at(int player, PlayerAction action);

    std::array<std::array<Scancode, kPlayerActions>, kKeyboardPlayers> keys_{};
};

}  // namespace input
