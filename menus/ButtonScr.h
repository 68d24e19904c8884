#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Vector3.h"

namespace holdout {

/// Press feedback of a button: while a pointer holds a clickable button it shrinks to 0.9 of its
/// size; a release always gives it its size back.
class ButtonScr : public engine::Component {
public:
    /// The object's local scale on start.
    engine::Vector3 StartScale{1, 1, 1};

    void Start() override;

    // ----- Commands callable by name -----
    void PressButton();
    void ReleaseButton();

    static void Register(engine::Registry& r);
};

}  // namespace holdout
