#pragma once

#include "platform/engine/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace holdout {

/// The small tag in a button's top left corner that names the key or pad button pressing it, for the device its
/// player uses now (from the world's input::ButtonHints; without that service there is no tag). The button's
/// component owns one, makes it on start and shows it again every frame: the words change only when the hint does.
class KeyHintTag {
public:
    /// Makes the tag as a child of `button`, hidden until Show finds a hint.
    void Attach(engine::World& world, engine::GameObject& button);
    /// Names the key of `virtualButton` ("Shop2", "Spell13", "ConstructShop") for `player`; hides the tag when
    /// that player's device has none.
    void Show(engine::World& world, const std::string& virtualButton, int player);
    /// The words shown now, empty when the tag is hidden or missing.
    const std::string& shown() const { return shown_; }

private:
    engine::Ref<engine::GameObject> label_;
    std::string shown_;
    // What the shown words answer: the hints' version, the virtual button and the player.
    std::uint64_t version_ = 0;
    std::string button_;
    int player_ = 0;
};

}  // namespace holdout
