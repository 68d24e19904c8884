#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace holdout {

/// Lets a key or a gamepad button confirm a hero's free barricade, as a touch on the canvas's
/// confirm button does: the virtual button "AcceptBuild" + player number (the key that also confirms a
/// barricade bought on the panel), pressed while that player's
/// confirm button is shown, clicks it.
class HeroBuildInput : public engine::Component {
public:
    void Update() override;
    static void Register(engine::Registry& r);
};

}  // namespace holdout
