#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace holdout {

/// Shows the on-screen sticks and fire buttons for touch play. On a phone they always show. Elsewhere they are
/// hidden until a finger touches the screen or the mouse presses the field (on no button), and hide again once
/// HideAfter seconds pass without a touch after a key or a pad button has been used. The same rule runs in the
/// window and headless, so both show what the input given calls for.
class TouchControlsScr : public engine::Component {
public:
    /// The sticks: their image and stick part hide, and their knob (the stick's handle).
    std::vector<engine::Ref<engine::GameObject>> Sticks;
    std::vector<engine::Ref<engine::GameObject>> FireButtons;
    /// Seconds without touch, after a key or pad was used, before they hide.
    float HideAfter = 10;

    bool shown() const { return shown_; }

    void Start() override;
    void Update() override;

    static void Register(engine::Registry& r);

private:
    void Show(bool shown);

    bool shown_ = true;
    bool keysSinceTouch_ = false;
    double lastTouch_ = 0;
    std::int64_t fingerPresses_ = 0;
    std::int64_t fieldPresses_ = 0;
};

}  // namespace holdout
