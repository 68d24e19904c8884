#pragma once

#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"

#include <cmath>
#include <optional>

namespace ui {

/// A plane mapping: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    engine::Vector2 Apply(engine::Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies `o` first, then this.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    std::optional<Affine2> Inverse() const {
        const float det = a * d - b * c;
        if (!(std::fabs(det) > 1e-12f)) return std::nullopt;
        Affine2 r{d / det, -b / det, -c / det, a / det, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    /// How much lengths along y grow (font sizes follow it).
    float yScale() const { return std::sqrt(c * c + d * d); }

    static Affine2 Translate(engine::Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// The transform's local space mapped into the world (the plane part).
    static Affine2 Of(const engine::Transform& t) {
        const engine::Vector3 o = t.TransformPoint({0, 0, 0});
        const engine::Vector3 ex = t.TransformPoint({1, 0, 0}) - o;
        const engine::Vector3 ey = t.TransformPoint({0, 1, 0}) - o;
        return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
    }
};

}  // namespace ui
