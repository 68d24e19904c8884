#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

#include <cstdint>

namespace holdout {

/// Marks an object as one of a group; the toolkit's point lookups skip objects of the group of
/// the object that asks.
class object_index_scr : public engine::Component {
public:
    /// The group number.
    std::int32_t index = 0;

    static void Register(engine::Registry& r);
};

}  // namespace holdout
