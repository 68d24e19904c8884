#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace holdout {

/// Lets a key or a gamepad button hold a hero's fire, as the on-screen fire button does: the
/// virtual button "Fire" + player number pressed starts a shot series, released ends it.
class HeroFireInput : public engine::Component {
public:
    void Update() override;
    static void Register(engine::Registry& r);
};

}  // namespace holdout
