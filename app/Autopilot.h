#pragma once

#include "platform/input/InputSource.h"

#include <array>
#include <cstdint>

namespace engine {
class World;
}

namespace holdout {

/// Plays the heroes the way a steady player would, through the same virtual controls a person
/// uses: line up with the nearest zombie, turn to face it, keep near the defended spot, hold
/// fire and confirm a free barricade while its button shows (retrying every kBuildRetryFrames
/// while the spot is blocked). It only looks at where things are, as a player looks at the screen.
class Autopilot : public input::InputSource {
public:
    Autopilot(engine::World& world, int players) : world_(world), players_(players) {}

    void Write(input::InputFrame& out, std::int64_t frame) override;

    /// Where the heroes defend, and how far they stray from it (world units).
    static constexpr float kHomeX = 669;
    static constexpr float kLeash = 220;
    static constexpr std::int64_t kBuildRetryFrames = 20;

private:
    engine::World& world_;
    int players_;
    /// The way each player last pushed the stick sideways: the way the hero faces.
    std::array<float, 5> facing_{1, 1, 1, 1, 1};
};

}  // namespace holdout
