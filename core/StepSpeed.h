#pragma once

#include "platform/engine/Clock.h"

namespace holdout {

/// Speeds in the data (WalkSpeed, Speed, …) are distances per step, a thirtieth of a second, so
/// that they read the same at any frame rate.
struct StepSpeed {
    static constexpr float kStepsPerSecond = 30;

    /// How far something moving at `speed` goes in this frame.
    static float ThisFrame(float speed, const engine::Clock& clock) {
        return speed * clock.deltaTime() * kStepsPerSecond;
    }
};

}  // namespace holdout
