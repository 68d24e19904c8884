/*
 * Paints one sprite into the pixel buffer of another. Draw picks the path: pixel pictures are
 * copied pixel by pixel, vector art is filled triangle by triangle, and both end in the same
 * blending step. Each path first cuts its area to the target, which is what lets the blending
 * write without bounds checks, and reports the rows it went over.
 */
#include "platform/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace ui {

namespace {

float PaintByteToUnit(std::uint8_t v) { return static_cast<float>(v) / 255.0f; }

std::uint8_t PaintUnitToByte(float v) {
    // Rounds to the nearest step, so a byte turned into a float and back keeps its value; 0.5
    // becomes 128. The clamp keeps the result within a byte.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

/// Blends one colour over the target pixel at (x, y), which must lie inside the target.
void PaintBlendPixel(Sprite& target, int x, int y, const engine::Color& src) {
    // Written as a negation so that an alpha that is not a number is skipped too.
    if (!(src.a > 0)) return;
    std::uint8_t* p = target.pixels().data() +
                      (static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width()) + static_cast<std::size_t>(x)) * 4;
    // An opaque colour, or anything over nothing, simply replaces what was there.
    const engine::Color out = src.a >= 1 || p[3] == 0
                                  ? src
                                  : SpritePainter::Over(src, {PaintByteToUnit(p[0]), PaintByteToUnit(p[1]),
                                                              PaintByteToUnit(p[2]), PaintByteToUnit(p[3])});
    p[0] = PaintUnitToByte(out.r);
    p[1] = PaintUnitToByte(out.g);
    p[2] = PaintUnitToByte(out.b);
    p[3] = PaintUnitToByte(out.a);
}

/// First and one-past-last pixel index whose centre lies in [from, to), cut to [0, size).
std::pair<int, int> PaintPixelSpan(float from, float to, int size) {
    // For 1.2 to 4.2 this gives ceil(0.7) = 1 and ceil(3.7) = 4, so pixels 1, 2 and 3 with centres
    // 1.5, 2.5 and 3.5. The clamp comes before the cast, as a float too big for an int must not be
    // converted.
    const float lo = std::ceil(from - 0.5f), hi = std::ceil(to - 0.5f);
    const int a = static_cast<int>(std::clamp(lo, 0.0f, static_cast<float>(size)));
    const int b = static_cast<int>(std::clamp(hi, 0.0f, static_cast<float>(size)));
    return {a, b};
}

SpritePainter::Rows PaintPixels(Sprite& target, const Sprite& picture, engine::Vector2 topLeft) {
    const auto [x0, x1] = PaintPixelSpan(topLeft.x, topLeft.x + static_cast<float>(picture.width()), target.width());
    const auto [y0, y1] = PaintPixelSpan(topLeft.y, topLeft.y + static_cast<float>(picture.height()), target.height());
    const std::vector<std::uint8_t>& src = picture.pixels();
    for (int y = y0; y < y1; ++y) {
        // Takes the target pixel's centre back into the picture: with topLeft.y at 1.2, row 1
        // gives floor(0.3) = 0. The clamp catches rounding that would step just outside the
        // picture.
        const int sy = std::clamp(static_cast<int>(std::floor(static_cast<float>(y) + 0.5f - topLeft.y)), 0, picture.height() - 1);
        for (int x = x0; x < x1; ++x) {
            const int sx = std::clamp(static_cast<int>(std::floor(static_cast<float>(x) + 0.5f - topLeft.x)), 0, picture.width() - 1);
            const std::size_t i =
                (static_cast<std::size_t>(sy) * static_cast<std::size_t>(picture.width()) + static_cast<std::size_t>(sx)) * 4;
            PaintBlendPixel(target, x, y, engine::Color::rgb8(src[i], src[i + 1], src[i + 2], src[i + 3]));
        }
    }
    return {y0, y1};
}

struct PaintCorner {
    float x, y;
    engine::Color color;
};

float PaintEdgeValue(const PaintCorner& a, const PaintCorner& b, float px, float py) {
    // Twice the signed area of the triangle a, b, p: zero when p is on the line through a and b,
    // with opposite signs on its two sides.
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

/// Of the two triangles sharing an edge (walked in opposite directions), exactly one owns the pixels on it.
bool PaintOwnsEdge(const PaintCorner& a, const PaintCorner& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    // Walking the edge the other way negates dx and dy, so the answer flips, unless both are zero;
    // such a triangle has no area and is dropped earlier.
    return dy > 0 || (dy == 0 && dx > 0);
}

SpritePainter::Rows PaintTriangle(Sprite& target, PaintCorner a, PaintCorner b, PaintCorner c) {
    float area = PaintEdgeValue(a, b, c.x, c.y);
    // Swapping two corners reverses the winding, so that inside means three values of zero or more
    // whichever way the triangle came.
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    if (!(area > 0) || !std::isfinite(area)) return {};
    // The span leaves out its upper end, so 1 is added to keep a centre lying exactly on the far
    // edge; the edge tests below decide about the extra pixels.
    const auto [x0, x1] = PaintPixelSpan(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}) + 1, target.width());
    const auto [y0, y1] = PaintPixelSpan(std::min({a.y, b.y, c.y}), std::max({a.y, b.y, c.y}) + 1, target.height());
    const bool ownsBc = PaintOwnsEdge(b, c), ownsCa = PaintOwnsEdge(c, a), ownsAb = PaintOwnsEdge(a, b);
    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = x0; x < x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            // Each value belongs to the corner opposite its edge. Inside the triangle the three
            // add up to area, so dividing by it gives weights that sum to 1 for mixing the corner
            // colours.
            const float wa = PaintEdgeValue(b, c, px, py), wb = PaintEdgeValue(c, a, px, py), wc = PaintEdgeValue(a, b, px, py);
            if (wa < 0 || wb < 0 || wc < 0) continue;
            if ((wa == 0 && !ownsBc) || (wb == 0 && !ownsCa) || (wc == 0 && !ownsAb)) continue;
            const float la = wa / area, lb = wb / area, lc = wc / area;
            const engine::Color colour{a.color.r * la + b.color.r * lb + c.color.r * lc,
                                       a.color.g * la + b.color.g * lb + c.color.g * lc,
                                       a.color.b * la + b.color.b * lb + c.color.b * lc,
                                       a.color.a * la + b.color.a * lb + c.color.a * lc};
            PaintBlendPixel(target, x, y, colour);
        }
    }
    return {y0, y1};
}

SpritePainter::Rows PaintShapes(Sprite& target, const Sprite& picture, engine::Vector2 topLeft) {
    const std::vector<Sprite::Vertex>& t = picture.triangles();
    const float height = static_cast<float>(picture.height());
    // Picture pixels have y up from the lower-left corner; the target's rows run down from the top.
    auto corner = [&](const Sprite::Vertex& v) { return PaintCorner{topLeft.x + v.x, topLeft.y + height - v.y, v.color}; };
    SpritePainter::Rows rows;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        rows = rows.Union(PaintTriangle(target, corner(t[i]), corner(t[i + 1]), corner(t[i + 2])));
    }
    return rows;
}

}  // namespace

engine::Color SpritePainter::Over(const engine::Color& src, const engine::Color& dest) {
    // Half-transparent red over half-transparent blue: a = 0.5 + 0.25 = 0.75, and the colour is
    // 2/3 red and 1/3 blue. The division by a brings the weighted sum back to straight alpha.
    const float a = src.a + dest.a * (1 - src.a);
    if (!(a > 0)) return engine::Color::clear();
    const float keep = dest.a * (1 - src.a);
    return {(src.r * src.a + dest.r * keep) / a, (src.g * src.a + dest.g * keep) / a, (src.b * src.a + dest.b * keep) / a, a};
}

SpritePainter::Rows SpritePainter::Draw(Sprite& target, const Sprite& picture, engine::Vector2 topLeft) {
    // A corner that is not finite is refused here, since the pixel spans could not turn it into
    // indices.
    if (!target.hasPixels() || !std::isfinite(topLeft.x) || !std::isfinite(topLeft.y)) return {};
    return picture.hasPixels() ? PaintPixels(target, picture, topLeft) : PaintShapes(target, picture, topLeft);
}

}  // namespace ui
