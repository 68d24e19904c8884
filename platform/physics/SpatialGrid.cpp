/*
 * Files item numbers under the grid cells their bounds cover. RangeOf turns bounds into an
 * inclusive cell range, and Insert files the item there and returns the range. The grid keeps no
 * range per item, so callers must store it and pass it back to Move or Remove.
 */
#include "platform/physics/SpatialGrid.h"

#include <algorithm>
#include <limits>

namespace physics {

int SpatialGrid::CellOf(float v) const {
    // Far beyond any level; keeps the cell numbers and their products in range.
    constexpr float kLimit = 1e8f;
    // Rounding down keeps negatives apart: with cell size 2, -1 falls in cell -1, not 0.
    return static_cast<int>(std::floor(std::clamp(v / cell_, -kLimit, kLimit)));
}

SpatialGrid::Range SpatialGrid::RangeOf(const b2AABB& bounds) const {
    Range r{CellOf(bounds.lowerBound.x), CellOf(bounds.lowerBound.y), CellOf(bounds.upperBound.x),
            CellOf(bounds.upperBound.y)};
    // Counted in double because the product can overflow an int. 8 by 8 cells is still filed by
    // cell; 9 by 8 is oversized.
    r.oversized = (static_cast<double>(r.x1) - r.x0 + 1) * (static_cast<double>(r.y1) - r.y0 + 1) > kMaxCells;
    return r;
}

SpatialGrid::Range SpatialGrid::Insert(int item, const b2AABB& bounds) {
    const Range r = RangeOf(bounds);
    if (r.oversized) {
        oversized_.push_back(item);
        return r;
    }
    for (int x = r.x0; x <= r.x1; ++x) {
        for (int y = r.y0; y <= r.y1; ++y) {
            std::vector<int>& items = cells_[Key(x, y)];
            if (items.capacity() == 0) items.reserve(kCellRoom);  // cells stay; so does their room
            items.push_back(item);
        }
    }
    // The initial range is empty (0 to -1); merging with it would wrongly pull in cell 0.
    if (occupied_.x1 < occupied_.x0) {
        occupied_ = r;
    } else {
        occupied_.x0 = std::min(occupied_.x0, r.x0);
        occupied_.y0 = std::min(occupied_.y0, r.y0);
        occupied_.x1 = std::max(occupied_.x1, r.x1);
        occupied_.y1 = std::max(occupied_.y1, r.y1);
    }
    return r;
}

SpatialGrid::Range SpatialGrid::Move(int item, const Range& filed, const b2AABB& bounds) {
    const Range r = RangeOf(bounds);
    if (r == filed) return r;
    Remove(item, filed);
    return Insert(item, bounds);
}

void SpatialGrid::Remove(int item, const Range& filed) {
    auto drop = [item](std::vector<int>& items) {
        // Fills the gap with the last item, so removal shifts nothing but does not keep the order.
        if (auto it = std::find(items.begin(), items.end(), item); it != items.end()) {
            *it = items.back();
            items.pop_back();
        }
    };
    if (filed.oversized) {
        drop(oversized_);
        return;
    }
    for (int x = filed.x0; x <= filed.x1; ++x) {
        for (int y = filed.y0; y <= filed.y1; ++y) {
            // Emptied cells stay in the map, and occupied_ does not shrink.
            if (auto it = cells_.find(Key(x, y)); it != cells_.end()) drop(it->second);
        }
    }
}

}  // namespace physics
