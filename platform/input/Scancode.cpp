/*
 * Translates a key position into the input layer's Key or into a US name. Both functions first
 * handle runs of consecutive codes by arithmetic, then single codes, by a switch in one and a
 * table search in the other. The two cover different sets: many positions have a name but no Key.
 */
#include "platform/input/Scancode.h"

#include <array>
#include <utility>

namespace input {

namespace {
namespace usnames {

struct Named {
    Scancode code;
    const char* name;
};

// Holds the positions that the ranges in UsKeyName don't compute. The search is linear, so the
// order of the rows is free.
constexpr std::array kNames = {
    Named{scancode::kReturn, "Enter"},        Named{scancode::kEscape, "Escape"},
    Named{scancode::kBackspace, "Backspace"}, Named{scancode::kTab, "Tab"},
    Named{scancode::kSpace, "Space"},         Named{45, "-"},
    Named{46, "="},                           Named{47, "["},
    Named{48, "]"},                           Named{49, "\\"},
    Named{51, ";"},                           Named{52, "'"},
    Named{53, "`"},                           Named{54, ","},
    Named{55, "."},                           Named{56, "/"},
    Named{57, "CapsLock"},                    Named{70, "PrintScreen"},
    Named{71, "ScrollLock"},                  Named{72, "Pause"},
    Named{scancode::kInsert, "Insert"},       Named{scancode::kHome, "Home"},
    Named{scancode::kPageUp, "PageUp"},       Named{scancode::kDelete, "Delete"},
    Named{scancode::kEnd, "End"},             Named{scancode::kPageDown, "PageDown"},
    Named{scancode::kRight, "Right"},         Named{scancode::kLeft, "Left"},
    Named{scancode::kDown, "Down"},           Named{scancode::kUp, "Up"},
    Named{83, "Numlock"},                     Named{84, "Keypad /"},
    Named{85, "Keypad *"},                    Named{86, "Keypad -"},
    Named{87, "Keypad +"},                    Named{scancode::kKeypadEnter, "Keypad Enter"},
    Named{98, "Keypad 0"},                    Named{99, "Keypad ."},
    Named{scancode::kLeftControl, "Left Ctrl"}, Named{scancode::kLeftShift, "Left Shift"},
    Named{226, "Left Alt"},                   Named{227, "Left GUI"},
    Named{scancode::kRightControl, "Right Ctrl"}, Named{scancode::kRightShift, "Right Shift"},
    Named{230, "Right Alt"},                  Named{231, "Right GUI"},
};

// Gives the right key only while the enumerators after `first` follow in the same order as the
// scancodes, without gaps.
Key Offset(Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); }

}  // namespace usnames
}  // namespace

std::optional<Key> KeyOfScancode(Scancode code) {
    using namespace scancode;
    // Code 22 is 18 past kA, which gives S.
    if (code >= kA && code < kA + 26) return usnames::Offset(Key::A, code - kA);
    if (code >= k1 && code < k1 + 9) return usnames::Offset(Key::Num1, code - k1);
    if (code >= kF1 && code < kF1 + 12) return usnames::Offset(Key::F1, code - kF1);
    switch (code) {
        case k0: return Key::Num0;
        case kSpace: return Key::Space;
        // Both Enter keys become one Key here, so only their scancodes still tell them apart;
        // UsKeyName names them separately.
        case kReturn:
        case kKeypadEnter: return Key::Enter;
        case kEscape: return Key::Escape;
        case kTab: return Key::Tab;
        case kBackspace: return Key::Backspace;
        case kLeft: return Key::Left;
        case kRight: return Key::Right;
        case kUp: return Key::Up;
        case kDown: return Key::Down;
        case kLeftShift: return Key::LeftShift;
        case kRightShift: return Key::RightShift;
        case kLeftControl: return Key::LeftControl;
        case kRightControl: return Key::RightControl;
        // Punctuation, the keypad digits and keys such as Insert end here.
        default: return std::nullopt;
    }
}

std::string UsKeyName(Scancode code) {
    using namespace scancode;
    if (code >= kA && code < kA + 26) return std::string(1, static_cast<char>('A' + (code - kA)));
    if (code >= k1 && code < k1 + 9) return std::string(1, static_cast<char>('1' + (code - k1)));
    // 0 has code 39, right after 9, so counting on from '1' would give ':' instead.
    if (code == k0) return "0";
    // Code 68 gives 68 - 58 + 1, so "F11".
    if (code >= kF1 && code < kF1 + 12) return "F" + std::to_string(code - kF1 + 1);
    // Covers codes 89 to 97. Keypad 0 follows at 98 and comes from the table, as the sum would
    // make it "Keypad 10".
    if (code >= kKeypad1 && code < kKeypad1 + 9) return "Keypad " + std::to_string(code - kKeypad1 + 1);
    for (const usnames::Named& n : usnames::kNames) {
        if (n.code == code) return n.name;
    }
    // Code 100, for example, is in no range and no row and becomes "Key 100".
    return "Key " + std::to_string(code);
}

}  // namespace input
