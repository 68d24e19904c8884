/*
 * Converts between keys and their names. The position of a name in kNames is the value of its Key,
 * so KeyFromName turns an index into a key and KeyName does the reverse; kAliases only adds
 * spellings for reading.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace input {

namespace {

struct Alias {
    std::string_view name;
    Key key;
};

// Has to keep the order of the Key enum. A forgotten entry would still compile, but shift the
// names after it and leave the last one empty.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Enter", "Escape", "Tab", "Backspace",
    "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

// Other spellings in use for the same keys.
constexpr std::array kAliases = {
    Alias{"return", Key::Enter},       Alias{"esc", Key::Escape},          Alias{"leftarrow", Key::Left},
    Alias{"rightarrow", Key::Right},   Alias{"uparrow", Key::Up},          Alias{"downarrow", Key::Down},
    Alias{"left shift", Key::LeftShift}, Alias{"right shift", Key::RightShift},
    Alias{"left ctrl", Key::LeftControl}, Alias{"right ctrl", Key::RightControl},
    Alias{"leftctrl", Key::LeftControl}, Alias{"rightctrl", Key::RightControl},
};

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    // "Alpha1" is the digit key 1.
    if (name.size() == 6 && SameLetters(name.substr(0, 5), "alpha") && std::isdigit(static_cast<unsigned char>(name[5]))) {
        // Only the digit is left: "Alpha1" becomes "1", found at index 27, which is Key::Num1.
        name = name.substr(5);
    }
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (SameLetters(name, kNames[i])) return static_cast<Key>(i);
    }
    // Spaces count in the comparison, so "left shift" needs its own entry beside "LeftShift".
    for (const Alias& a : kAliases) {
        if (SameLetters(name, a.name)) return a.key;
    }
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    // Key::Count and values outside the enum give "?".
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

}  // namespace input
