/*
 * Builds convex shapes for Box2D and answers geometric questions about them. Box() and Polygon()
 * refuse input that Box2D would assert on, while Circle() takes its values as they are. A shape
 * stays in its collider's frame, and the transform passed to each test places it. In()
 * re-expresses a shape in a body's frame, and ForBody() then restores the skin for the fixture.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace physics {

namespace {

// Box2D refuses (asserts on) polygons thinner than this or with nearly coincident corners;
// these limits are stricter than its own, so everything that passes here is safe to hand over.
constexpr float kMinArea = 1e-6f;            // square metres
constexpr float kWeldDistance = 0.005f;      // metres; Box2D welds below 0.0025

// Twice the signed area of the triangle o, a, b: positive for a left turn, negative for a right
// turn, 0 when the points are in line.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool Finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

ColliderShape ColliderShape::Circle(b2Vec2 center, float radius) {
    b2CircleShape s;
    s.m_p = center;
    s.m_radius = std::fabs(radius);
    return ColliderShape(s);
}

std::optional<ColliderShape> ColliderShape::Box(b2Vec2 center, b2Vec2 half) {
    half = {std::fabs(half.x), std::fabs(half.y)};
    // The area is 4 * half.x * half.y, so half extents of 0.5 and 0.25 give 0.5 square metres. A
    // side of zero ends here too.
    if (!Finite(center) || !Finite(half) || 4 * half.x * half.y < kMinArea) return std::nullopt;
    b2PolygonShape s;
    s.SetAsBox(half.x, half.y, center, 0.0f);
    // SetAsBox() leaves Box2D's skin radius in place; without this, tests would hit slightly
    // outside the box.
    s.m_radius = 0.0f;
    return ColliderShape(s, true);
}

std::optional<ColliderShape> ColliderShape::Polygon(std::span<const b2Vec2> points) {
    // Andrew's monotone chain: a counter-clockwise hull without collinear corners.
    std::vector<b2Vec2> p(points.begin(), points.end());
    if (p.size() < 3 || !std::all_of(p.begin(), p.end(), Finite)) return std::nullopt;
    std::sort(p.begin(), p.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Room for both chains before the popping. Points are sorted by x, then y, so the first loop
    // builds the lower chain left to right and the second the upper chain back.
    std::vector<b2Vec2> hull(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // `lower` keeps the second pass from popping the finished lower chain; its last point is the
    // start of the upper one.
    for (std::size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    hull.resize(k > 0 ? k - 1 : 0);  // the last point repeats the first
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices) return std::nullopt;

    float area = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const b2Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
        area += a.x * b.y - a.y * b.x;
        // An edge under 5 mm makes the whole polygon fail; corners are not merged.
        if (b2DistanceSquared(a, b) < kWeldDistance * kWeldDistance) return std::nullopt;
    }
    // The loop summed twice the area, hence the half. The hull runs counter-clockwise, so the sum
    // is not negative but for rounding.
    if (area * 0.5f < kMinArea) return std::nullopt;

    b2PolygonShape s;
    s.Set(hull.data(), static_cast<int32>(hull.size()));
    s.m_radius = 0.0f;
    return ColliderShape(s, false);
}

const b2Shape& ColliderShape::shape() const {
    return std::visit([](const auto& s) -> const b2Shape& { return s; }, shape_);
}

std::optional<ColliderShape> ColliderShape::In(const b2Transform& toOther) const {
    // A b2Transform only turns and shifts, so the radius carries over unchanged.
    if (const auto* c = std::get_if<b2CircleShape>(&shape_)) return Circle(b2Mul(toOther, c->m_p), c->m_radius);
    const auto& poly = std::get<b2PolygonShape>(shape_);
    std::array<b2Vec2, b2_maxPolygonVertices> moved{};
    for (int32 i = 0; i < poly.m_count; ++i) moved[static_cast<std::size_t>(i)] = b2Mul(toOther, poly.m_vertices[i]);
    // The moved corners go through the hull checks again, so rounding can turn a barely valid
    // polygon into nullopt; callers must handle that.
    auto out = Polygon(std::span<const b2Vec2>(moved.data(), static_cast<std::size_t>(poly.m_count)));
    if (out) out->axisBox_ = axisBox_ && toOther.q.s == 0.0f && toOther.q.c == 1.0f;
    return out;
}

ColliderShape ColliderShape::ForBody() const {
    ColliderShape copy = *this;
    if (auto* poly = std::get_if<b2PolygonShape>(&copy.shape_)) poly->m_radius = b2_polygonRadius;
    return copy;
}

b2AABB ColliderShape::Bounds(const b2Transform& xf) const {
    b2AABB box;
    shape().ComputeAABB(&box, xf, 0);
    return box;
}

bool ColliderShape::Contains(const b2Transform& xf, b2Vec2 point) const { return shape().TestPoint(xf, point); }

bool ColliderShape::RayCast(const b2Transform& xf, const b2RayCastInput& input, b2RayCastOutput& out) const {
    return shape().RayCast(&out, input, xf, 0);
}

bool ColliderShape::Overlap(const ColliderShape& a, const b2Transform& xfA, const ColliderShape& b,
                            const b2Transform& xfB) {
    const auto* ca = std::get_if<b2CircleShape>(&a.shape_);
    const auto* cb = std::get_if<b2CircleShape>(&b.shape_);
    if (ca != nullptr && cb != nullptr) {
        const float r = ca->m_radius + cb->m_radius;
        // Touching counts: radii 1 and 2 with centres 3 apart give 9 <= 9. Squares avoid the root.
        return b2DistanceSquared(b2Mul(xfA, ca->m_p), b2Mul(xfB, cb->m_p)) <= r * r;
    }
    const bool unrotatedA = xfA.q.s == 0.0f && xfA.q.c == 1.0f;
    const bool unrotatedB = xfB.q.s == 0.0f && xfB.q.c == 1.0f;
    if (a.axisBox_ && b.axisBox_ && unrotatedA && unrotatedB) {
        // For unrotated boxes the bounds are the shapes, so four comparisons replace the general
        // test; shared edges count as overlap.
        const b2AABB ba = a.Bounds(xfA), bb = b.Bounds(xfB);
        return ba.lowerBound.x <= bb.upperBound.x && bb.lowerBound.x <= ba.upperBound.x &&
               ba.lowerBound.y <= bb.upperBound.y && bb.lowerBound.y <= ba.upperBound.y;
    }
    return b2TestOverlap(&a.shape(), 0, &b.shape(), 0, xfA, xfB);
}

}  // namespace physics
