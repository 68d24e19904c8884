#pragma once

#include <box2d/box2d.h>

#include <optional>
#include <span>
#include <variant>

namespace physics {

/// One convex shape in Box2D units (metres), in the frame of its collider: a circle or a convex
/// polygon of at most 8 corners. Shapes made here have no skin (the polygon radius is 0), so
/// overlap tests and ray casts are exact; ForBody() gives the copy Box2D collides with.
class ColliderShape {
public:
    static ColliderShape Circle(b2Vec2 center, float radius);
    /// An axis-aligned box of half extents `half` around `center`; nullopt when it has no area.
    static std::optional<ColliderShape> Box(b2Vec2 center, b2Vec2 half);
    /// The convex hull of the points; nullopt when it has no area or more than 8 corners.
    static std::optional<ColliderShape> Polygon(std::span<const b2Vec2> points);

    const b2Shape& shape() const;
    bool isCircle() const { return std::holds_alternative<b2CircleShape>(shape_); }
    /// An unrotated box in its own frame: with an unrotated frame its bounds are the shape.
    bool isAxisBox() const { return axisBox_; }

    /// The same shape given in another frame: `toOther` maps this frame into that one.
    std::optional<ColliderShape> In(const b2Transform& toOther) const;
    /// The copy a Box2D fixture uses, with Box2D's usual polygon skin.
    ColliderShape ForBody() const;

    b2AABB Bounds(const b2Transform& xf) const;
    bool Contains(const b2Transform& xf, b2Vec2 point) const;
    bool RayCast(const b2Transform& xf, const b2RayCastInput& input, b2RayCastOutput& out) const;
    static bool Overlap(const ColliderShape& a, const b2Transform& xfA, const ColliderShape& b, const b2Transform& xfB);

private:
    explicit ColliderShape(b2CircleShape s) : shape_(s) {}
    explicit ColliderShape(b2PolygonShape s, bool axisBox) : shape_(s), axisBox_(axisBox) {}

    std::variant<b2CircleShape, b2PolygonShape> shape_;
    bool axisBox_ = false;
};

}  // namespace physics
