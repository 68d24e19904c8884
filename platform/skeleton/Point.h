#pragma once

namespace skeleton {

/// A point or offset in the plane, x to the right, y up.
struct Point {
    float x = 0, y = 0;

    constexpr bool operator==(const Point&) const = default;
};

}  // namespace skeleton
