#pragma once

#include <cstdint>

namespace engine {

/// Game time. Hooks and delayed calls read it; nothing in the game reads the wall clock.
class Clock {
public:
    /// Seconds of the current frame.
    float deltaTime() const { return deltaTime_; }
    /// Seconds since the world started, at the start of the current frame.
    double time() const { return time_; }
    /// Frames begun since the world started (the first frame is 1).
    std::int64_t frameCount() const { return frameCount_; }

    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    /// A fixed frame time makes every frame last exactly that long (headless runs, tests).
    void setFixedDeltaTime(float seconds) { fixedDelta_ = seconds; }
    float fixedDeltaTime() const { return fixedDelta_; }

    /// Starts a frame: with a fixed frame time `measured` is ignored.
    void BeginFrame(float measured) {
        deltaTime_ = fixedDelta_ > 0 ? fixedDelta_ : (measured > kMaxDelta ? kMaxDelta : measured);
        if (deltaTime_ < 0) deltaTime_ = 0;
        time_ += deltaTime_;
        ++frameCount_;
    }

    /// Puts the clock where another run's was (a replay's level starts on the recorded clock). The world's
    /// RestoreClock also moves the pending calls along.
    void Restore(double time, std::int64_t frameCount) {
        time_ = time;
        frameCount_ = frameCount;
    }

    /// The longest frame a slow machine may take before the game slows down instead.
    static constexpr float kMaxDelta = 0.1f;

private:
    float deltaTime_ = 0;
    double time_ = 0;
    std::int64_t frameCount_ = 0;
    int targetFrameRate_ = 60;
    float fixedDelta_ = 0;
};

}  // namespace engine
