#pragma once

#include "platform/engine/FieldTraits.h"
#include "platform/engine/Template.h"

#include <cstdint>

namespace holdout {

/// One kind of supply box a level may drop.
struct BoxStat {
    /// The box to drop.
    engine::TemplateRef BoxObj;
    /// First wave from which this box may drop.
    std::int32_t StartWave = 0;
    /// Relative weight among the boxes allowed at the current wave.
    float Chance = 0;

    static void Describe(engine::RecordBuilder<BoxStat>& b);
};

}  // namespace holdout
