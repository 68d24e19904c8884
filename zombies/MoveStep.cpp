/*
 * Moves points by a capped distance without overshooting the goal.
 */
#include "zombies/MoveStep.h"

#include <cmath>

namespace holdout {

engine::Vector3 MoveStep::Towards(const engine::Vector3& from, const engine::Vector3& to, float maxDelta) {
    const engine::Vector3 d = to - from;
    const float sqr = d.sqrMagnitude();
    // Equal points return early, which also keeps the division below from a zero length.
    if (sqr == 0.0f || (maxDelta >= 0.0f && sqr <= maxDelta * maxDelta)) return to;
    return from + d * (maxDelta / std::sqrt(sqr));
}

engine::Vector3 MoveStep::TowardsXY(const engine::Vector3& from, const engine::Vector3& to, float maxDelta) {
    engine::Vector3 p = Towards({from.x, from.y, 0}, {to.x, to.y, 0}, maxDelta);
    p.z = 0;
    return p;
}

}  // namespace holdout
