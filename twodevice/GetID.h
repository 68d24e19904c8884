#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace holdout {

/// For looking at identifiers while developing: shows the identifier of the parent object's IDScr
/// in this object's world-space text, every frame.
class GetID : public engine::Component {
public:
    void Update() override;

    static void Register(engine::Registry& r);
};

}  // namespace holdout
