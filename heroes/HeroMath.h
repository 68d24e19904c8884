#pragma once

#include "platform/engine/Vector3.h"

namespace holdout {

/// Small geometry steps the heroes' components share.
class HeroMath {
public:
    /// `from` moved straight toward `to` by at most maxStep world units (to itself when nearer).
    static engine::Vector3 MoveTowards(const engine::Vector3& from, const engine::Vector3& to, float maxStep);
};

}  // namespace holdout
