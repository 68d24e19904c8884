#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class World;
}  // namespace engine

namespace holdout {

/// The level's zombie list filed by position into square cells, once a frame, so that a zombie's
/// crowd check looks at its neighbours instead of the whole list. A world service, made on first use.
///
/// The cells hold the positions of the list's entries when it was filed (at the first look of a
/// frame); a zombie moves a few units a frame, so a look reaches a margin farther, and the caller
/// tests the entries it is shown at their positions now.
class CrowdIndex {
public:
    /// How far past the asked reach a look goes: far more than any zombie walks in a frame.
    static constexpr float kMargin = 64;

    static CrowdIndex& Of(engine::World& world);

    /// Files `list` as it stands now, unless it was filed already in this frame (same list, same length).
    void Refresh(const std::vector<engine::Ref<engine::GameObject>>& list, std::int64_t frame);
    /// Calls visit(index into the list) for the entries filed within `reach` (plus the margin) of
    /// `at` in x and y, each once, in list order, until visit returns true; returns whether it did.
    template <class Visit>
    bool FirstNear(const engine::Vector3& at, float reach, Visit&& visit) const;

private:
    int Column(float x) const { return Cell(x, minX_, columns_); }
    int Row(float y) const { return Cell(y, minY_, rows_); }
    int Cell(float v, float min, int count) const {
        float t = (v - min) / cell_;
        if (!(t >= 0)) t = 0;  // also not a number
        return static_cast<int>(std::min(t, static_cast<float>(count - 1)));
    }

    const void* list_ = nullptr;
    std::size_t length_ = 0;
    std::int64_t frame_ = -1;
    float minX_ = 0, minY_ = 0, cell_ = kMargin;
    int columns_ = 1, rows_ = 1;
    std::vector<std::uint32_t> starts_;   // per cell, where its entries begin in entries_ (one more at the end)
    std::vector<std::uint32_t> entries_;  // list indices, by cell
    static constexpr std::uint32_t kUnfiled = 0xffffffffu;
    std::vector<std::uint32_t> cellOf_;   // per list index, kUnfiled for an entry that reads no object
};

template <class Visit>
bool CrowdIndex::FirstNear(const engine::Vector3& at, float reach, Visit&& visit) const {
    if (entries_.empty() || !(reach >= 0)) return false;
    const float r = reach + kMargin;
    const int x0 = Column(at.x - r), x1 = Column(at.x + r);
    const int y0 = Row(at.y - r), y1 = Row(at.y + r);
    // The cells' entries are each in list order: merged, the walk can stop at the first match.
    struct Span {
        std::uint32_t next, end;
    };
    constexpr std::size_t kMaxSpans = 64;
    Span spans[kMaxSpans];
    std::size_t count = 0;
    const std::size_t columns = static_cast<std::size_t>(columns_);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const std::size_t cell = static_cast<std::size_t>(y) * columns + static_cast<std::size_t>(x);
            const Span span{starts_[cell], starts_[cell + 1]};
            if (span.next == span.end) continue;
            if (count == kMaxSpans) {
                // A reach over very many cells: the whole list, in order.
                for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cellOf_.size()); ++i) {
                    if (cellOf_[i] != kUnfiled && visit(static_cast<std::size_t>(i))) return true;
                }
                return false;
            }
            spans[count++] = span;
        }
    }
    while (count > 0) {
        std::size_t best = 0;
        for (std::size_t k = 1; k < count; ++k) {
            if (entries_[spans[k].next] < entries_[spans[best].next]) best = k;
        }
        if (visit(static_cast<std::size_t>(entries_[spans[best].next]))) return true;
        if (++spans[best].next == spans[best].end) spans[best] = spans[--count];
    }
    return false;
}

}  // namespace holdout
