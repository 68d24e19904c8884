#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace holdout {

/// Marks a scene object that only the server of two-device play (or a single device) may use:
/// on the client it hides itself on start.
class CheckBtIsClient : public engine::Component {
public:
    void Start() override;

    static void Register(engine::Registry& r);
};

}  // namespace holdout
