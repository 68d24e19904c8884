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

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace engine
