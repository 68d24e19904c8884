#pragma once

#include "platform/skeleton/Point.h"

#include <vector>

namespace artgen {

using Polygon = std::vector<skeleton::Point>;

/// Outlines for flat vector art: every function returns one simple polygon (no crossing edges), anticlockwise
/// unless its input was not.
class Shapes {
public:
    static Polygon Rect(float x, float y, float width, float height);
    /// A rectangle with corners rounded by radius (clamped to half the shorter side).
    static Polygon RoundRect(float x, float y, float width, float height, float radius, int cornerSegments = 3);
    static Polygon Ellipse(float cx, float cy, float rx, float ry, int segments = 18);
    /// A limb along +x from the origin: round ends of radius startWidth / 2 and endWidth / 2, straight sides.
    static Polygon Limb(float length, float startWidth, float endWidth, int endSegments = 4);
    /// A star of points tips around (cx, cy), the first tip at angle degrees.
    static Polygon Star(float cx, float cy, float outer, float inner, int points, float angle = 90);
    /// An irregular round blob: radius varies per corner by the given factors (cycled).
    static Polygon Blob(float cx, float cy, float radius, const std::vector<float>& factors);
    /// A rectangle whose bottom edge is cut into teeth of the given depth (torn cloth).
    static Polygon Torn(float x, float y, float width, float height, int teeth, float depth);

    static Polygon Translate(Polygon p, float dx, float dy);
    /// Turns p by degrees anticlockwise about (cx, cy).
    static Polygon Rotate(Polygon p, float degrees, float cx = 0, float cy = 0);
    static Polygon Scale(Polygon p, float sx, float sy);
    /// Mirrors p about the vertical line x = axis (the winding reverses; outlines do not care).
    static Polygon MirrorX(Polygon p, float axis = 0);
    /// p with every corner rounded to a hundredth, as files store it, less corners the rounding brought together
    /// (they would make edges of no length).
    static Polygon Snap(const Polygon& p);
};

}  // namespace artgen
