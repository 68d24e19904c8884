/*
 * Checks PolygonTriangulator against outlines of known area and against input it must refuse.
 * Three conditions together stand for a correct cut: the triangle areas add up to the outline's,
 * no triangle is flat, and each triangle's centre lies inside. TwiceArea and Inside are worked out
 * here, so the tests do not lean on the triangulator's own geometry.
 */
#include "platform/skeleton/PolygonTriangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace skeleton {
namespace {

float TwiceArea(Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool Inside(const std::vector<Point>& polygon, Point p) {
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point a = polygon[i], b = polygon[j];
        // Counts the edges crossed by a ray towards larger x. Using the same strict comparison for
        // both ends counts a corner passed through once and skips level edges, which also keeps
        // b.y - a.y from being 0.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

struct Shape {
    const char* name;
    std::vector<Point> outline;
    float area;
};

TEST(PolygonTriangulator, CoversSimplePolygonsExactly) {
    // Areas are worked out by hand: the comb is a 5 by 3 block less two notches of 1 by 2, so 15 -
    // 4 = 11.
    const Shape shapes[] = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
        {"square clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 4},
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
        {"arrow", {{0, 0}, {4, 2}, {0, 4}, {1, 2}}, 6},
        {"point on an edge", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
        {"comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 11},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        const auto triangles = PolygonTriangulator::Triangulate(s.outline);
        ASSERT_TRUE(triangles.has_value());
        ASSERT_EQ(triangles->size() % 3, 0u);
        float covered = 0;
        for (std::size_t t = 0; t < triangles->size(); t += 3) {
            const Point a = s.outline[(*triangles)[t]], b = s.outline[(*triangles)[t + 1]],
                        c = s.outline[(*triangles)[t + 2]];
            const float twice = std::abs(TwiceArea(a, b, c));
            // A flat triangle adds no area, so the sum alone would miss it; (0, 0), (1, 0), (2, 0)
            // in the fifth outline would be one.
            EXPECT_GT(twice, 0);
            covered += twice / 2;
            EXPECT_TRUE(Inside(s.outline, {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3}));
        }
        EXPECT_NEAR(covered, s.area, 1e-4f);
    }
}

TEST(PolygonTriangulator, RefusesWhatIsNoPolygon) {
    const std::vector<Point> refused[] = {
        {{0, 0}, {1, 1}},                  // too few corners
        {{0, 0}, {1, 1}, {2, 2}},          // no area
        {{0, 0}, {1, 1}, {1, 0}, {0, 1}},  // crosses itself
        std::vector<Point>(PolygonTriangulator::kMaxVertices + 1, Point{}),
    };
    for (const auto& outline : refused) {
        EXPECT_FALSE(PolygonTriangulator::Triangulate(outline).has_value()) << outline.size() << " corners";
    }
}

}  // namespace
}  // namespace skeleton
