/*
 * Registers the supply box's three data fields under the names level data uses.
 */
#include "waves/BoxStat.h"

namespace holdout {

void BoxStat::Describe(engine::RecordBuilder<BoxStat>& b) {
    b.field("BoxObj", &BoxStat::BoxObj).field("StartWave", &BoxStat::StartWave).field("Chance", &BoxStat::Chance);
}

}  // namespace holdout
