#include "platform/skeleton/PolygonTriangulator.h"

#include <algorithm>
#include <cmath>

namespace skeleton {

namespace {

float Cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// Whether p lies inside or on the edges of triangle abc, whose orientation is given by sign.
bool InTriangle(Point p, Point a, Point b, Point c, float sign) {
    return Cross(a, b, p) * sign >= 0 && Cross(b, c, p) * sign >= 0 && Cross(c, a, p) * sign >= 0;
}

/// Whether segments ab and cd share any point.
bool SegmentsMeet(Point a, Point b, Point c, Point d) {
    const float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        return true;
    }
    const auto onSegment = [](Point p, Point q, Point r) {  // r on pq, given the three are on one line
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0 && onSegment(a, b, c)) || (d2 == 0 && onSegment(a, b, d)) || (d3 == 0 && onSegment(c, d, a)) ||
           (d4 == 0 && onSegment(c, d, b));
}

/// Whether any two edges that are not neighbours touch.
bool CrossesItself(std::span<const Point> polygon) {
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) {
                continue;  // the last edge and the first share a corner
            }
            if (SegmentsMeet(polygon[i], polygon[(i + 1) % n], polygon[j], polygon[(j + 1) % n])) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::optional<std::vector<std::uint16_t>> PolygonTriangulator::Triangulate(std::span<const Point> polygon) {
    const std::size_t n = polygon.size();
    if (n < 3 || n > kMaxVertices) {
        return std::nullopt;
    }
    double twiceArea = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = polygon[i];
        const Point b = polygon[(i + 1) % n];
        twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    if (!std::isfinite(twiceArea) || std::abs(twiceArea) < 1e-12 || CrossesItself(polygon)) {
        return std::nullopt;
    }
    const float sign = twiceArea > 0 ? 1.0f : -1.0f;

    std::vector<std::uint16_t> left(n);
    for (std::size_t i = 0; i < n; ++i) {
        left[i] = static_cast<std::uint16_t>(i);
    }
    std::vector<std::uint16_t> triangles;
    triangles.reserve((n - 2) * 3);

    while (left.size() > 3) {
        const std::size_t m = left.size();
        bool clipped = false;
        for (std::size_t i = 0; i < m && !clipped; ++i) {
            const std::uint16_t ip = left[(i + m - 1) % m], ic = left[i], in = left[(i + 1) % m];
            const Point a = polygon[ip], b = polygon[ic], c = polygon[in];
            if (Cross(a, b, c) * sign <= 0) {
                continue;  // a reflex or flat corner is no ear
            }
            bool empty = true;
            for (std::size_t j = 0; j < m && empty; ++j) {
                const std::uint16_t k = left[j];
                if (k == ip || k == ic || k == in) {
                    continue;
                }
                empty = !InTriangle(polygon[k], a, b, c, sign);
            }
            if (empty) {
                triangles.insert(triangles.end(), {ip, ic, in});
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        if (clipped) {
            continue;
        }
        // No ear: drop a corner that lies on the line of its neighbours (it adds no area), or give up.
        bool dropped = false;
        for (std::size_t i = 0; i < m && !dropped; ++i) {
            const Point a = polygon[left[(i + m - 1) % m]], b = polygon[left[i]], c = polygon[left[(i + 1) % m]];
            if (Cross(a, b, c) == 0) {
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
                dropped = true;
            }
        }
        if (!dropped) {
            return std::nullopt;  // cannot happen for a simple outline; refuse rather than loop
        }
    }
    if (Cross(polygon[left[0]], polygon[left[1]], polygon[left[2]]) * sign > 0) {
        triangles.insert(triangles.end(), {left[0], left[1], left[2]});
    }
    if (triangles.empty()) {
        return std::nullopt;
    }
    return triangles;
}

}  // namespace skeleton
