#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace holdout {

/// Marks the construction shop window; it has no behaviour of its own.
class ConstrWindScr : public engine::Component {
public:
    static void Register(engine::Registry& r);
};

}  // namespace holdout
