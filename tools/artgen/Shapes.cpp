/*
 * Computes the corner lists of simple outlines and moves, turns, scales or tidies them. The makers
 * walk round the shape and leave the closing edge from last corner to first implied. The
 * transforms take their polygon by value and return the changed copy, so calls can be nested and
 * the caller's outline stays as it was.
 */
#include "tools/artgen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Radians(float degrees) { return degrees * kPi / 180.0f; }

/// Points of an arc of radius r around (cx, cy) from angle a0 to a1 (degrees), both ends included.
void Arc(Polygon& out, float cx, float cy, float r, float a0, float a1, int segments) {
    // Both ends are included, so this adds segments + 1 points, and segments must not be 0.
    for (int i = 0; i <= segments; ++i) {
        const float a = Radians(a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments));
        out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
}

}  // namespace

Polygon Shapes::Rect(float x, float y, float width, float height) {
    return {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
}

Polygon Shapes::RoundRect(float x, float y, float width, float height, float radius, int cornerSegments) {
    // Keep a straight stretch between the corners, so that no two corners share a point.
    const float r = std::clamp(radius, 0.0f, std::min(width, height) * 0.45f);
    if (r <= 0.01f) {
        return Rect(x, y, width, height);
    }
    Polygon p;
    // The corners go lower right, upper right, upper left, lower left. Each arc ends where the
    // next side starts, so the straight sides appear by joining the arcs; another order would
    // cross them.
    Arc(p, x + width - r, y + r, r, -90, 0, cornerSegments);
    Arc(p, x + width - r, y + height - r, r, 0, 90, cornerSegments);
    Arc(p, x + r, y + height - r, r, 90, 180, cornerSegments);
    Arc(p, x + r, y + r, r, 180, 270, cornerSegments);
    return p;
}

Polygon Shapes::Ellipse(float cx, float cy, float rx, float ry, int segments) {
    Polygon p;
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return p;
}

Polygon Shapes::Limb(float length, float startWidth, float endWidth, int endSegments) {
    Polygon p;
    // The half circles bulge beyond the given length: length 20 with widths 6 and 4 reaches from x
    // = -3 to x = 22.
    Arc(p, length, 0, endWidth / 2, -90, 90, endSegments * 2);
    Arc(p, 0, 0, startWidth / 2, 90, 270, endSegments * 2);
    return p;
}

Polygon Shapes::Star(float cx, float cy, float outer, float inner, int points, float angle) {
    Polygon p;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // Tips and notches alternate, half a tip apart: 5 points give 10 corners at steps of 36
        // degrees.
        const float a = Radians(angle + 180.0f * static_cast<float>(i) / static_cast<float>(points));
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

Polygon Shapes::Blob(float cx, float cy, float radius, const std::vector<float>& factors) {
    // Twice the factor count lets a list of four or more go round exactly twice, and 8 corners is
    // the least that is drawn. Five factors give 10 corners, 36 degrees apart.
    const int n = std::max<int>(8, static_cast<int>(factors.size()) * 2);
    Polygon p;
    for (int i = 0; i < n; ++i) {
        const float f = factors.empty() ? 1.0f : factors[static_cast<std::size_t>(i) % factors.size()];
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({cx + radius * f * std::cos(a), cy + radius * f * std::sin(a)});
    }
    return p;
}

Polygon Shapes::Torn(float x, float y, float width, float height, int teeth, float depth) {
    Polygon p;
    const int n = std::max(1, teeth);
    const float step = width / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        p.push_back({x + step * static_cast<float>(i), y});
        // Uneven teeth look torn rather than sawn.
        const float d = depth * (i % 3 == 1 ? 0.55f : 1.0f);
        // The teeth hang below y, outside the given rectangle. Width 30 with 3 teeth of depth 4
        // puts tips at x = 5, 15 and 25, reaching 4, 2.2 and 4 down.
        p.push_back({x + step * (static_cast<float>(i) + 0.5f), y - d});
    }
    p.push_back({x + width, y});
    p.push_back({x + width, y + height});
    p.push_back({x, y + height});
    return p;
}

Polygon Shapes::Translate(Polygon p, float dx, float dy) {
    for (auto& v : p) {
        v.x += dx;
        v.y += dy;
    }
    return p;
}

Polygon Shapes::Rotate(Polygon p, float degrees, float cx, float cy) {
    const float c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    for (auto& v : p) {
        // Both offsets are taken before v is overwritten, as each new coordinate needs both old
        // ones.
        const float x = v.x - cx, y = v.y - cy;
        v = {cx + c * x - s * y, cy + s * x + c * y};
    }
    return p;
}

Polygon Shapes::Scale(Polygon p, float sx, float sy) {
    for (auto& v : p) {
        // Scaling is about the origin, so an outline lying elsewhere also moves; scale before
        // translating to keep its place.
        v.x *= sx;
        v.y *= sy;
    }
    return p;
}

Polygon Shapes::MirrorX(Polygon p, float axis) {
    for (auto& v : p) {
        v.x = 2 * axis - v.x;
    }
    return p;
}

Polygon Shapes::Snap(const Polygon& p) {
    Polygon out;
    for (const auto& v : p) {
        const skeleton::Point snapped{std::round(v.x * 100) / 100, std::round(v.y * 100) / 100};
        if (out.empty() || !(out.back() == snapped)) {
            out.push_back(snapped);
        }
    }
    // The closing edge is implied, so a last corner equal to the first is a repeat too. One
    // removal is enough, because neighbours in the list already differ.
    if (out.size() > 1 && out.front() == out.back()) {
        out.pop_back();
    }
    return out;
}

}  // namespace artgen
