#pragma once

#include "platform/input/KeyBindings.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace input {

/// What the interface shows next to a button: the key or pad button that presses a virtual button, for the device
/// each player uses now. The key names come from the world's live key bindings and its keyboard layout (see
/// KeyNames), so a rebind shows at once; the front end names its pad buttons and tells which device a player last
/// pressed something on. The interface asks for a hint by virtual button and player.
class ButtonHints {
public:
    enum class Device { Keyboard, Pad };
    static constexpr int kPlayers = 4;

    /// The pad button that presses `virtualButton` on any pad: a name without the player number ("Shop" → "Y").
    void SetPadName(const std::string& virtualButton, const std::string& name);
    /// Player `player` (1 to 4) pressed something on `device`; other numbers are ignored.
    void Used(int player, Device device);
    /// The device a player uses now: the last one pressed, else the keyboard for players 1 and 2 and a pad for
    /// players 3 and 4 (the keyboard has no keys of theirs).
    Device DeviceOf(int player) const;
    /// Names the keys anew when the world's key bindings changed since the last look (or on the first one).
    /// Cheap when nothing changed; the labels call it before they ask.
    void Follow(const engine::World& world);
    /// The name for the player's device now, or empty when that device has no key for the button. `button` is
    /// the virtual button with its player number ("Shop3"), or a button of all players ("Pause").
    std::string Hint(std::string_view button, int player) const;
    /// The pad button named for `virtualButton` without a player number ("Fire" → "A"); empty for none.
    std::string PadName(std::string_view virtualButton) const;
    /// Counts every change of a player's device and of the key names, so labels know when to look again.
    std::uint64_t version() const { return version_; }

    /// A key's name made short enough for a small tag: "Insert" → "Ins", "Keypad 1" → "Num 1", "Right Ctrl" →
    /// "RCtrl"; short names stay as they are.
    static std::string ShortKeyName(std::string_view name);

private:
    std::map<std::string, std::string, std::less<>> keys_, pads_;
    std::optional<KeyBindings> named_;  // the bindings keys_ was named from
    std::array<Device, kPlayers> devices_{Device::Keyboard, Device::Keyboard, Device::Pad, Device::Pad};
    std::uint64_t version_ = 0;
};

}  // namespace input
