/*
 * Turns a virtual button into the short name of the key or pad button a player presses for it,
 * depending on the device that player used last. Follow builds the table of key names from the
 * bindings and SetPadName adds to the one for pads; Hint only looks names up, so Follow has to run
 * before key hints are asked for.
 */
#include "platform/input/ButtonHints.h"

#include "platform/engine/World.h"
#include "platform/input/KeyNames.h"

namespace input {

// The first name given for a virtual button stays; later ones for it are ignored.
void ButtonHints::SetPadName(const std::string& virtualButton, const std::string& name) { pads_.emplace(virtualButton, name); }

void ButtonHints::Used(int player, Device device) {
    if (player < 1 || player > kPlayers) return;
    Device& now = devices_[static_cast<std::size_t>(player - 1)];
    if (now == device) return;
    now = device;
    ++version_;
}

ButtonHints::Device ButtonHints::DeviceOf(int player) const {
    if (player < 1 || player > kPlayers) return Device::Keyboard;
    return devices_[static_cast<std::size_t>(player - 1)];
}

void ButtonHints::Follow(const engine::World& world) {
    const KeyBindings* live = world.service<KeyBindings>();
    const KeyBindings bindings = live != nullptr ? *live : KeyBindings();
    // named_ is empty before the first call and so equals no bindings, which makes that call build
    // the table.
    if (named_ == bindings) return;
    named_ = bindings;
    std::map<std::string, std::string, std::less<>> keys;
    for (int player = 1; player <= kKeyboardPlayers; ++player) {
        for (PlayerAction action : AllPlayerActions()) {
            const VirtualControl control = ControlOf(action, player);
            if (!control.isAxis) keys.emplace(control.name, ShortKeyName(KeyNames::NameOfAction(world, player, action)));
        }
    }
    for (const KeyBindings::FixedKey& k : KeyBindings::FixedKeys()) {
        // emplace keeps the first name: a player's binding wins over a fixed key, and Return over
        // keypad Enter for "Submit".
        keys.emplace(std::string(k.button), ShortKeyName(KeyNames::NameIn(world, k.code)));
    }
    // Rebinding only an axis key changes no name here, so the version stays.
    if (keys == keys_) return;
    keys_ = std::move(keys);
    ++version_;
}

std::string ButtonHints::Hint(std::string_view button, int player) const {
    if (DeviceOf(player) == Device::Keyboard) {
        auto it = keys_.find(button);
        return it != keys_.end() ? it->second : std::string();
    }
    // Pad buttons are named without the player's number.
    const std::string number = std::to_string(player);
    std::string_view bare = button;
    // "Shop3" for player 3 becomes "Shop"; the size check keeps a name that is only the number
    // from becoming empty.
    if (bare.size() > number.size() && bare.ends_with(number)) bare.remove_suffix(number.size());
    auto it = pads_.find(bare);
    // The digit may belong to the name: "BuyStock1" for player 1 is sought as "BuyStock" first,
    // then whole.
    if (it == pads_.end()) it = pads_.find(button);
    return it != pads_.end() ? it->second : std::string();
}

std::string ButtonHints::PadName(std::string_view virtualButton) const {
    auto it = pads_.find(virtualButton);
    return it != pads_.end() ? it->second : std::string();
}

std::string ButtonHints::ShortKeyName(std::string_view name) {
    struct Short {
        std::string_view full, tag;
    };
    static constexpr Short kShort[] = {
        {"Insert", "Ins"},          {"Delete", "Del"},          {"PageUp", "PgUp"},       {"PageDown", "PgDn"},
        {"Backspace", "Bksp"},      {"Escape", "Esc"},          {"Return", "Enter"},      {"Right Ctrl", "RCtrl"},
        {"Left Ctrl", "LCtrl"},     {"Right Shift", "RShift"},  {"Left Shift", "LShift"}, {"Right Alt", "RAlt"},
        {"Left Alt", "LAlt"},       {"CapsLock", "Caps"},       {"Keypad Enter", "Num Enter"},
    };
    for (const Short& s : kShort) {
        if (name == s.full) return std::string(s.tag);
    }
    if (constexpr std::string_view keypad = "Keypad "; name.starts_with(keypad)) {
        return "Num " + std::string(name.substr(keypad.size()));
    }
    return std::string(name);
}

}  // namespace input
