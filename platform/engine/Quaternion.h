#pragma once

#include "platform/engine/Vector3.h"

#include <cmath>

namespace engine {

/// A rotation. The game only turns objects about the z axis, but the value keeps all four
/// components, since some code mirrors a rotation by exchanging z and w.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr float kDegToRad = 3.14159265358979f / 180.0f;
    static constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static Quaternion identity() { return {}; }

    /// Rotation of `degrees` about the z axis.
    static Quaternion EulerZ(float degrees) {
        const float half = degrees * kDegToRad * 0.5f;
        return {0, 0, std::sin(half), std::cos(half)};
    }

    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y,
                w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w,
                w * q.w - x * q.x - y * q.y - z * q.z};
    }

    constexpr Quaternion inverse() const {
        const float n = x * x + y * y + z * z + w * w;
        if (n <= 0) return {};
        return {-x / n, -y / n, -z / n, w / n};
    }

    /// Rotates a vector.
    Vector3 operator*(const Vector3& v) const {
        // v' = v + 2w (q x v) + 2 q x (q x v)
        const Vector3 q{x, y, z};
        const Vector3 t{2 * (q.y * v.z - q.z * v.y), 2 * (q.z * v.x - q.x * v.z), 2 * (q.x * v.y - q.y * v.x)};
        return {v.x + w * t.x + (q.y * t.z - q.z * t.y),
                v.y + w * t.y + (q.z * t.x - q.x * t.z),
                v.z + w * t.z + (q.x * t.y - q.y * t.x)};
    }

    /// The z component of the Euler angles in degrees, in [0, 360).
    float eulerZ() const {
        // yaw about z from the rotation matrix: atan2(m10, m00)
        const float m00 = 1 - 2 * (y * y + z * z);
        const float m10 = 2 * (x * y + w * z);
        float deg = std::atan2(m10, m00) * kRadToDeg;
        if (deg < 0) deg += 360.0f;
        if (deg >= 360.0f) deg -= 360.0f;
        return deg;
    }

    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
