#pragma once

#include "platform/engine/Vector3.h"

namespace holdout {

/// Stepping a point towards another by at most a given distance, as every walker and projectile
/// of the level moves.
class MoveStep {
public:
    /// `from` moved towards `to` by at most maxDelta (3D); `to` itself when it is that close.
    static engine::Vector3 Towards(const engine::Vector3& from, const engine::Vector3& to, float maxDelta);
    /// The same in the x-y plane; the result has z = 0.
    static engine::Vector3 TowardsXY(const engine::Vector3& from, const engine::Vector3& to, float maxDelta);
};

}  // namespace holdout
