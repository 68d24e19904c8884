#pragma once

#include "core/KeyHintTag.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <string>

namespace holdout {

/// Lets a key or a gamepad button press the interface button on the same object, as a pointer
/// click does: when the virtual button goes down while the button is shown and clickable, the
/// button's click handlers run. On a player's panel the virtual button is ButtonName followed by
/// the panel's player number ("Shop" on panel 2 listens to "Shop2"). Keys do nothing while the game
/// is paused. When the world has button hints, a small label in the button's corner names the key
/// or pad button that presses it on the device its player uses now.
class KeyButtonScr : public engine::Component {
public:
    /// Virtual button, e.g. "Shop" (see the keyboard and gamepad sources for what feeds it).
    std::string ButtonName;
    /// Add the player number of the panel above (nothing when there is no panel).
    bool PerPlayer = true;
    /// False: only the hint shows; another button answers the key (the construction window's close button
    /// names B, which the window's own button takes).
    bool Presses = true;

    /// The virtual button listened to.
    std::string VirtualButton() const;
    /// The player whose device the hint follows: the panel's, else the first.
    std::int32_t Player() const;
    /// The hint shown now, empty when there is none.
    std::string hint() const { return hint_.shown(); }

    void Start() override;
    void Update() override;

    static void Register(engine::Registry& r);

private:
    void ShowHint();

    KeyHintTag hint_;
};

}  // namespace holdout
