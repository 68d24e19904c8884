/*
 * Shows a window of whole rows over the element's children and moves it by changing one number,
 * first_, the index of the top row. Wheel, drag and key steps change that number and then call
 * Layout, which clamps it, places the rows in view and switches the others off. The rows are
 * gathered afresh on each call, so children may come and go between calls.
 */
#include "platform/ui/ScrollList.h"

#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace ui {

std::vector<engine::GameObject*> ScrollList::rows() const {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* child : transform().children()) {
        if (!child->gameObject().destroyed()) out.push_back(&child->gameObject());
    }
    return out;
}

// Ten rows with four shown give 6, so rows 6 to 9 fill the last page; three rows give 0.
// VisibleRows below 1 counts as 1.
int ScrollList::LastFirst(std::size_t rowCount) const {
    return std::max(0, static_cast<int>(rowCount) - std::max(VisibleRows, 1));
}

void ScrollList::Layout() {
    const std::vector<engine::GameObject*> all = rows();
    first_ = std::clamp(first_, 0, LastFirst(all.size()));
    const auto* own = gameObject().GetComponent<RectTransform>();
    // The top edge is measured from the centre of the rect. With a height of 336 and a spacing of
    // 84, top is 168 and the first rows sit at 126 and 42, each in the middle of its slot.
    const float top = own != nullptr ? own->rect().max.y - own->rect().center().y : 0;
    const int shown = std::max(VisibleRows, 1);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int place = static_cast<int>(i) - first_;
        const bool inView = place >= 0 && place < shown;
        // Layout runs every frame, so SetActive is called only when the state really changes.
        if (all[i]->activeSelf() != inView) all[i]->SetActive(inView);
        if (auto* rect = all[i]->GetComponent<RectTransform>(); rect != nullptr && inView) {
            rect->setAnchoredPosition({rect->anchoredPosition().x, top - RowSpacing * (static_cast<float>(place) + 0.5f)});
        }
    }
    const auto show = [](engine::GameObject* o, bool on) {
        if (o != nullptr && o->activeSelf() != on) o->SetActive(on);
    };
    show(UpObj.get(), first_ > 0);
    show(DownObj.get(), first_ < LastFirst(all.size()));
}

void ScrollList::ScrollBy(int rowCount) {
    // This may leave the range for a moment; Layout clamps it before it is used.
    first_ += rowCount;
    Layout();
}

void ScrollList::Reveal(const engine::GameObject& row) {
    const std::vector<engine::GameObject*> all = rows();
    const auto at = std::find(all.begin(), all.end(), &row);
    if (at == all.end()) return;
    const int index = static_cast<int>(at - all.begin());
    // With four shown from row 2, row 1 moves the top to 1 and row 7 moves it to 4, which makes
    // row 7 the last in view. Rows 2 to 5 move nothing.
    if (index < first_) first_ = index;
    if (index >= first_ + std::max(VisibleRows, 1)) first_ = index - std::max(VisibleRows, 1) + 1;
    Layout();
}

engine::GameObject* ScrollList::Neighbour(const engine::GameObject& row, int step) {
    const std::vector<engine::GameObject*> all = rows();
    const auto at = std::find(all.begin(), all.end(), &row);
    if (at == all.end()) return nullptr;
    // The sum is signed, so a step back from row 0 gives -1 and is caught by the test below.
    const long index = (at - all.begin()) + step;
    if (index < 0 || index >= static_cast<long>(all.size())) return nullptr;
    engine::GameObject* next = all[static_cast<std::size_t>(index)];
    Reveal(*next);
    return next;
}

ScrollList* ScrollList::Of(const engine::GameObject& row) {
    const engine::Transform* parent = row.transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<ScrollList>() : nullptr;
}

bool ScrollList::OnScroll(const PointerEvent&, float steps) {
    const int rowCount = static_cast<int>(std::lround(steps));
    if (rowCount != 0) ScrollBy(rowCount);
    // True is returned even when the steps round to zero or the list is already at its end.
    return true;
}

void ScrollList::OnPointerDown(const PointerEvent& e) {
    dragging_ = true;
    dragFrom_ = e.canvasPosition.y;
    firstAtDrag_ = first_;
}

// Movement is counted from where the drag began, not from the last event, so rounding errors do
// not add up. With a spacing of 84, a pull of 100 units moves one row and 130 moves two. A spacing
// of zero or less is refused before the division.
void ScrollList::OnDrag(const PointerEvent& e) {
    if (!dragging_ || RowSpacing <= 0) return;
    // Canvas y grows upwards: pulling the rows up brings the later ones in.
    const int moved = static_cast<int>(std::lround((e.canvasPosition.y - dragFrom_) / RowSpacing));
    if (firstAtDrag_ + moved != first_) {
        first_ = firstAtDrag_ + moved;
        Layout();
    }
}

void ScrollList::Register(engine::Registry& r) {
    r.Add<ScrollList>("ScrollList")
        .field("RowSpacing", &ScrollList::RowSpacing)
        .field("VisibleRows", &ScrollList::VisibleRows)
        .field("UpObj", &ScrollList::UpObj)
        .field("DownObj", &ScrollList::DownObj)
        .method("ScrollUp", &ScrollList::ScrollUp)
        .method("ScrollDown", &ScrollList::ScrollDown);
}

}  // namespace ui
