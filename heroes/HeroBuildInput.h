#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace holdout {

/// Lets a key or a gamepad button confirm a hero's free barricade, as a touch on the canvas's
/// confirm button does: the virtual button "Build" + player number, pressed while that player's
/// confirm button is shown, clicks it.
class HeroBuildInput : public engine::Component {
public:
    void Update() override;
    static void Register(engine::Registry& r);
};

}  // namespace holdout
