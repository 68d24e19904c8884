#pragma once

#include <cstdint>

namespace holdout {

/// What the general controller reads of a level's wave director on "GameManager" (the director
/// implements this beside engine::Component, so the game core does not depend on the waves).
class WaveStatus {
public:
    virtual ~WaveStatus();

    /// Seconds to the next wave; 0 or less while a wave runs.
    virtual std::int32_t SecondsToWave() const = 0;
    /// The wave under way (1 = the first) and the zombies killed in the level so far.
    virtual std::int32_t WaveNumber() const = 0;
    virtual std::int32_t ZombiesKilled() const = 0;
    /// Sets the diamonds the level's end window pays out.
    virtual void SetDiamondsCollected(std::int32_t diamonds) = 0;

protected:
    WaveStatus() = default;
    WaveStatus(const WaveStatus&) = default;
    WaveStatus& operator=(const WaveStatus&) = default;
};

}  // namespace holdout
