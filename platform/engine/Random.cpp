/*
 * Advances a 64-bit linear congruential state and scrambles its previous value into 32 output
 * bits. Both Range overloads draw from that one sequence, so adding or removing a draw changes the
 * numbers that follow.
 */
#include "platform/engine/Random.h"

namespace engine {

void Random::Seed(std::uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Range(float min, float max) {
    // 24 bits over [0, 2^24] inclusive: both ends can come up.
    const std::uint32_t r = NextU32() % ((1u << 24) + 1u);
    const float t = static_cast<float>(r) / static_cast<float>(1u << 24);
    const float v = min + (max - min) * t;
    // Rounding in the sum could miss max, so the top draw returns it exactly.
    return r == (1u << 24) ? max : v;
}

int Random::Range(int min, int max) {
    // An empty range draws nothing and leaves the sequence where it was.
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = (0x100000000ULL / span) * span;
    // For a span of 3 the limit is 4294967295, so just that one draw is rejected and repeated.
    std::uint64_t r;
    do {
        r = NextU32();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

}  // namespace engine
