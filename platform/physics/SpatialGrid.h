#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace physics {

/// Items filed by the square cells their bounds cover, for queries that look at a small area or
/// along a ray: cheaper there than a bounding-volume tree when many items crowd together.
/// Items whose bounds cover very many cells are kept in one list that every query sees.
/// Queries may report an item more than once; callers drop repeats. A visitor may return false to
/// end the query there.
class SpatialGrid {
public:
    /// The cells an item is filed under.
    struct Range {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool oversized = false;
        bool operator==(const Range&) const = default;
    };

    explicit SpatialGrid(float cellSize) : cell_(cellSize) {}

    Range Insert(int item, const b2AABB& bounds);
    /// Refiles an item; no work when it stays in the same cells.
    Range Move(int item, const Range& filed, const b2AABB& bounds);
    void Remove(int item, const Range& filed);

    template <class Visit>
    void Query(const b2AABB& box, Visit&& visit) const;
    /// Every item filed in a cell that the segment from p1 to p2 crosses.
    template <class Visit>
    void Ray(b2Vec2 p1, b2Vec2 p2, Visit&& visit) const;

private:
    static constexpr int kMaxCells = 64;  // more and an item is oversized
    static constexpr std::size_t kCellRoom = 16;  // items a new cell makes room for at once

    Range RangeOf(const b2AABB& bounds) const;
    static std::uint64_t Key(int x, int y) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
    }
    /// Calls visit; false when it asks to stop.
    template <class Visit>
    static bool Go(Visit& visit, int item) {
        if constexpr (std::is_same_v<decltype(visit(item)), bool>) {
            return visit(item);
        } else {
            visit(item);
            return true;
        }
    }
    template <class Visit>
    static bool VisitAll(const std::vector<int>& items, Visit& visit) {
        for (int item : items) {
            if (!Go(visit, item)) return false;
        }
        return true;
    }
    template <class Visit>
    bool VisitCell(int x, int y, Visit& visit) const {
        if (auto it = cells_.find(Key(x, y)); it != cells_.end()) return VisitAll(it->second, visit);
        return true;
    }
    int CellOf(float v) const;

    float cell_;
    std::unordered_map<std::uint64_t, std::vector<int>> cells_;
    std::vector<int> oversized_;
    Range occupied_;  // every cell that ever held an item lies inside
};

template <class Visit>
void SpatialGrid::Query(const b2AABB& box, Visit&& visit) const {
    if (!VisitAll(oversized_, visit)) return;
    Range r = RangeOf(box);
    r.x0 = std::max(r.x0, occupied_.x0);
    r.y0 = std::max(r.y0, occupied_.y0);
    r.x1 = std::min(r.x1, occupied_.x1);
    r.y1 = std::min(r.y1, occupied_.y1);
    if (r.x1 < r.x0 || r.y1 < r.y0) return;
    const double area = (static_cast<double>(r.x1) - r.x0 + 1) * (static_cast<double>(r.y1) - r.y0 + 1);
    if (area > static_cast<double>(cells_.size())) {
        // A box larger than the crowd: walk the filed cells instead.
        for (const auto& [key, items] : cells_) {
            const int x = static_cast<int>(static_cast<std::uint32_t>(key >> 32));
            const int y = static_cast<int>(static_cast<std::uint32_t>(key));
            if (x < r.x0 || x > r.x1 || y < r.y0 || y > r.y1) continue;
            if (!VisitAll(items, visit)) return;
        }
        return;
    }
    for (int x = r.x0; x <= r.x1; ++x) {
        for (int y = r.y0; y <= r.y1; ++y) {
            if (!VisitCell(x, y, visit)) return;
        }
    }
}

template <class Visit>
void SpatialGrid::Ray(b2Vec2 p1, b2Vec2 p2, Visit&& visit) const {
    if (!VisitAll(oversized_, visit)) return;
    if (occupied_.x1 < occupied_.x0) return;
    // Clip to the occupied cells, then walk the cells the segment crosses (Amanatides and Woo).
    const b2Vec2 d = p2 - p1;
    float t0 = 0, t1 = 1;
    const float lo[2] = {occupied_.x0 * cell_, occupied_.y0 * cell_};
    const float hi[2] = {(occupied_.x1 + 1) * cell_, (occupied_.y1 + 1) * cell_};
    const float from[2] = {p1.x, p1.y}, dir[2] = {d.x, d.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (dir[axis] == 0) {
            if (from[axis] < lo[axis] || from[axis] > hi[axis]) return;
            continue;
        }
        float a = (lo[axis] - from[axis]) / dir[axis], b = (hi[axis] - from[axis]) / dir[axis];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return;
    }
    const b2Vec2 start = p1 + t0 * d, end = p1 + t1 * d;
    int x = CellOf(start.x), y = CellOf(start.y);
    const int endX = CellOf(end.x), endY = CellOf(end.y);
    const int stepX = d.x > 0 ? 1 : -1, stepY = d.y > 0 ? 1 : -1;
    const float inf = std::numeric_limits<float>::infinity();
    float nextX = d.x != 0 ? ((x + (stepX > 0 ? 1 : 0)) * cell_ - p1.x) / d.x : inf;
    float nextY = d.y != 0 ? ((y + (stepY > 0 ? 1 : 0)) * cell_ - p1.y) / d.y : inf;
    const float deltaX = d.x != 0 ? cell_ / std::fabs(d.x) : inf;
    const float deltaY = d.y != 0 ? cell_ / std::fabs(d.y) : inf;
    for (int steps = std::abs(endX - x) + std::abs(endY - y); steps >= 0; --steps) {
        if (!VisitCell(x, y, visit)) return;
        // Rounding must not lead the walk past the last column or row.
        if (y == endY || (x != endX && nextX < nextY)) {
            x += stepX;
            nextX += deltaX;
        } else {
            y += stepY;
            nextY += deltaY;
        }
    }
}

}  // namespace physics
