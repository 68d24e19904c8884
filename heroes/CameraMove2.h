#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Vector3.h"

namespace holdout {

/// Pans its object back and forth between two x limits (a moving background view).
class CameraMove2 : public engine::Component {
public:
    /// Movement per frame.
    engine::Vector3 SpeedMove{2, 0, 0};
    float LeftBorder = -130;
    float RightBorder = 2100;
    /// Heading to +x.
    bool isRight = true;

    void Update() override;

    static void Register(engine::Registry& r);
};

}  // namespace holdout
