/*
 * Float-triple arithmetic in which z takes part in every operation, lengths and equality included,
 * so two points that match in the plane but differ in z are unequal. Equality is exact, with no
 * tolerance for rounding.
 */
#pragma once

#include <cmath>

namespace engine {

/// A point or direction in world units. The game works in the x-y plane; z is carried along.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        const float m = magnitude();
        // A vector no longer than 1e-12 has no usable direction and comes back as zero, so callers
        // must expect a result of length 0 as well as 1.
        return m > 1e-12f ? *this / m : Vector3{};
    }
};

}  // namespace engine
