#pragma once

namespace skeleton {

/// A colour with components 0..1, straight (not premultiplied) alpha.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace skeleton
