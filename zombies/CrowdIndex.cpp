/*
 * Files a list of objects into a grid with a counting sort. Refresh measures the occupied area,
 * chooses the cell size, counts the entries of each cell, turns the counts into offsets and fills
 * entries_ with list indices. FirstNear reads only these arrays, so Refresh has to run first in a
 * frame.
 */
#include "zombies/CrowdIndex.h"

#include "platform/engine/World.h"

#include <limits>
#include <memory>

namespace holdout {

namespace {

constexpr int kMaxCells = 4096;

}  // namespace

CrowdIndex& CrowdIndex::Of(engine::World& world) {
    if (auto* index = world.service<CrowdIndex>()) return *index;
    auto made = std::make_shared<CrowdIndex>();
    // Taken before the pointer is moved away; the object itself stays where it is.
    CrowdIndex& index = *made;
    world.SetService(std::move(made));
    return index;
}

void CrowdIndex::Refresh(const std::vector<engine::Ref<engine::GameObject>>& list, std::int64_t frame) {
    if (frame == frame_ && &list == list_ && list.size() == length_) return;
    frame_ = frame;
    list_ = &list;
    length_ = list.size();
    entries_.clear();
    cellOf_.assign(list.size(), kUnfiled);

    // The area the entries cover, in cells of at least the margin, at most kMaxCells of them.
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const auto& ref : list) {
        const engine::GameObject* o = ref.get();
        if (o == nullptr) continue;
        const engine::Vector3 p = o->transform().position();
        // One infinite position would stretch the area without limit. Such an entry is still filed
        // below, since Cell clamps it into the grid.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    if (minX > maxX) {
        minX = minY = maxX = maxY = 0;
    }
    minX_ = minX;
    minY_ = minY;
    const float spanX = maxX - minX, spanY = maxY - minY;
    // A span of 64000 by 64000 gives cells of 1000, 65 columns and at most 63 rows; anything
    // beyond shares the last row. The last two terms bound long, thin areas, where the square root
    // alone is too small.
    cell_ = std::max({kMargin, std::sqrt(spanX * spanY / kMaxCells), spanX / kMaxCells, spanY / kMaxCells});
    columns_ = std::clamp(static_cast<int>(spanX / cell_) + 1, 1, kMaxCells);
    rows_ = std::clamp(static_cast<int>(spanY / cell_) + 1, 1, kMaxCells / columns_);

    // Counted into place: each cell's entries in list order.
    const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    starts_.assign(cells + 1, 0);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::GameObject* o = list[i].get();
        if (o == nullptr) continue;
        const engine::Vector3 p = o->transform().position();
        const auto cell = static_cast<std::uint32_t>(Row(p.y) * columns_ + Column(p.x));
        cellOf_[i] = cell;
        // Counted one slot up, so that the running sum yields starts: counts 2, 0, 3 become 0, 2,
        // 2, 5.
        ++starts_[cell + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) starts_[c + 1] += starts_[c];
    entries_.resize(starts_[cells]);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (cellOf_[i] == kUnfiled) continue;
        entries_[starts_[cellOf_[i]]++] = static_cast<std::uint32_t>(i);
    }
    // The fill moved every start one cell on: put them back.
    for (std::size_t c = cells; c > 0; --c) starts_[c] = starts_[c - 1];
    starts_[0] = 0;
}

}  // namespace holdout
