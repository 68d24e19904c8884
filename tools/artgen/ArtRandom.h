#pragma once

#include <cstdint>

namespace artgen {

/// A small seeded generator whose sequence is the same on every machine and compiler (the standard
/// distributions are not), so generated art never changes from build to build.
class ArtRandom {
public:
    explicit ArtRandom(std::uint64_t seed) : state_(seed * 2654435761u + 0x9E3779B97F4A7C15ull) {}

    std::uint32_t Next();
    /// Uniform in [lo, hi).
    float Range(float lo, float hi);
    /// Uniform integer in [lo, hi].
    int Between(int lo, int hi);

private:
    std::uint64_t state_;
};

}  // namespace artgen
