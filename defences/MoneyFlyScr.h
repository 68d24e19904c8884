#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace holdout {

/// The money sign a dying zombie leaves: it rises (not while the world is held) and is removed after its time.
class MoneyFlyScr : public engine::Component {
public:
    /// Rise per frame in world units.
    float Speed = 3;
    /// Seconds until removal.
    float LifeTime = 1;

    void Start() override;
    void Update() override;
    void Destroy();

    static void Register(engine::Registry& r);
};

}  // namespace holdout
