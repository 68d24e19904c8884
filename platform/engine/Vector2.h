/*
 * Float-pair arithmetic for positions and directions, usable in constant expressions except where
 * a square root is taken. Operators return new values; only += and -= change their left side.
 * Building one from a Vector3 drops z and has to be written out, and toVector3 puts a chosen z
 * back.
 */
#pragma once

#include "platform/engine/Vector3.h"

#include <cmath>

namespace engine {

/// A 2D point or direction in world units (or interface units on a canvas).
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr explicit Vector2(const Vector3& v) : x(v.x), y(v.y) {}

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;

    constexpr Vector3 toVector3(float z = 0) const { return {x, y, z}; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        const float m = magnitude();
        // Lengths up to 1e-12 give the zero vector instead of a division by almost nothing; (3, 4)
        // has length 5 and gives (0.6, 0.8).
        return m > 1e-12f ? *this / m : Vector2{};
    }
};

}  // namespace engine
