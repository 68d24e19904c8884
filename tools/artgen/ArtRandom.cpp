/*
 * Produces repeatable numbers from one 64-bit state. Range and Between each take one step of it
 * through Next, so adding or dropping a call shifts the results of all later ones.
 */
#include "tools/artgen/ArtRandom.h"

namespace artgen {

std::uint32_t ArtRandom::Next() {
    // xorshift64*
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<std::uint32_t>((state_ * 2685821657736338717ull) >> 32);
}

float ArtRandom::Range(float lo, float hi) {
    const double unit = static_cast<double>(Next() >> 8) / static_cast<double>(1u << 24);
    return lo + static_cast<float>(unit) * (hi - lo);
}

int ArtRandom::Between(int lo, int hi) {
    // Both ends count, so Between(3, 7) has a span of 5. hi must not be below lo.
    const std::uint32_t span = static_cast<std::uint32_t>(hi - lo + 1);
    return lo + static_cast<int>(Next() % span);
}

}  // namespace artgen
