/*
 * Steps a point along a straight line; a target within maxStep is returned exactly, so it is not
 * overshot.
 */
#include "heroes/HeroMath.h"

namespace holdout {

engine::Vector3 HeroMath::MoveTowards(const engine::Vector3& from, const engine::Vector3& to, float maxStep) {
    const engine::Vector3 d = to - from;
    const float length = d.magnitude();
    if (length <= maxStep || length == 0) return to;
    return from + d / length * maxStep;
}

}  // namespace holdout
