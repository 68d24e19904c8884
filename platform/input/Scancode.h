#pragma once

#include "platform/input/Key.h"

#include <cstdint>
#include <optional>
#include <string>

namespace input {

/// A key by its position on the keyboard: the USB HID usage number, which is also what SDL calls a scancode.
/// The same position plays the same on every layout; only its printed name differs.
using Scancode = std::int32_t;

/// The positions the game's defaults and shortcuts name.
namespace scancode {
constexpr Scancode kA = 4;  // ... kA + 25 is Z
constexpr Scancode k1 = 30;  // ... k1 + 8 is 9
constexpr Scancode k0 = 39;
constexpr Scancode kReturn = 40, kEscape = 41, kBackspace = 42, kTab = 43, kSpace = 44;
constexpr Scancode kF1 = 58;  // ... kF1 + 11 is F12
constexpr Scancode kF11 = 68;
constexpr Scancode kInsert = 73, kHome = 74, kPageUp = 75, kDelete = 76, kEnd = 77, kPageDown = 78;
constexpr Scancode kRight = 79, kLeft = 80, kDown = 81, kUp = 82;
constexpr Scancode kKeypadEnter = 88, kKeypad1 = 89, kKeypad2 = 90;
constexpr Scancode kLeftControl = 224, kLeftShift = 225, kRightControl = 228, kRightShift = 229;
/// Every scancode lies below this.
constexpr Scancode kLimit = 512;

/// The letter key at the position of that letter on a US keyboard.
constexpr Scancode Letter(char upper) { return kA + (upper - 'A'); }
}  // namespace scancode

/// The key the input layer reports for a scancode (see Key), nullopt for the others.
std::optional<Key> KeyOfScancode(Scancode code);

/// The name of the key at that position on a US keyboard ("W", "Right Ctrl", "Keypad 1"), or "Key <n>" for
/// one without a name here. What the game shows where no keyboard layout can be asked (headless runs).
std::string UsKeyName(Scancode code);

}  // namespace input
