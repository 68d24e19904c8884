#pragma once

#include <optional>
#include <string_view>

namespace input {

/// The keyboard keys the game and its shortcuts know.
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Enter, Escape, Tab, Backspace,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

/// A key by name, case-insensitive: "A", "space", "Return" or "enter", "Escape" or "esc", "LeftArrow" or "left",
/// "Alpha1" or "1", "F5" ... nullopt for a name it does not know.
std::optional<Key> KeyFromName(std::string_view name);
/// The key's canonical name ("A", "Space", "Enter", "Left", "1", "F5").
std::string_view KeyName(Key key);

}  // namespace input
