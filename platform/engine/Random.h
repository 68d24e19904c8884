#pragma once

#include <cstdint>

namespace engine {

/// The game's one uniform random source (PCG32), seeded so a headless run repeats exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();
    /// A float in [min, max], both ends included.
    float Range(float min, float max);
    /// An integer in [min, max), the upper end excluded; min when max <= min.
    int Range(int min, int max);

    /// Where the sequence stands: restoring it makes the same numbers come next (a replay starts a level here).
    struct State {
        std::uint64_t state = 0;
        std::uint64_t inc = 0;
        bool operator==(const State&) const = default;
    };
    State state() const { return {state_, inc_}; }
    void Restore(State s) {
        state_ = s.state;
        inc_ = s.inc | 1u;  // the increment of a PCG stream is odd
    }

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace engine
