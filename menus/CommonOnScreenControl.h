#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace holdout {

/// A marker the scenes put on on-screen controls; it has no behaviour.
class CommonOnScreenControl : public engine::Component {
public:
    static void Register(engine::Registry& r);
};

}  // namespace holdout
