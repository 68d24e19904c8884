#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/ui/PointerTarget.h"

#include <cstdint>
#include <vector>

namespace ui {

/// A list of rows (the element's children, in order) laid out one under the other from the top of
/// the element, of which VisibleRows show at once: the rows outside are switched off until the list
/// is scrolled to them. The wheel over the list and a drag across it (begun on a row too, see
/// EventSystem) scroll it a whole row at a time; UpObj and DownObj, when set, show only while there
/// are rows that way and scroll by one row (ScrollUp, ScrollDown). Keys and pads go from row to row
/// through Neighbour, which scrolls the row it gives into view.
///
/// The element wants a raycast target of its own (an Image, clear if need be) so that the wheel and
/// drags between the rows reach it.
class ScrollList : public PointerTarget {
public:
    /// Canvas units from one row to the next.
    float RowSpacing = 84;
    /// Rows shown at once.
    std::int32_t VisibleRows = 4;
    /// Shown while there are rows above, and below, the shown ones.
    engine::Ref<engine::GameObject> UpObj;
    engine::Ref<engine::GameObject> DownObj;

    void LateUpdate() override { Layout(); }
    void OnDisable() override { dragging_ = false; }

    /// Places the rows and switches them on or off; done every frame, and at once by what scrolls.
    void Layout();
    /// Scrolls by whole rows, down the list when positive; stops at either end.
    void ScrollBy(int rows);
    void ScrollUp() { ScrollBy(-1); }
    void ScrollDown() { ScrollBy(1); }
    /// Scrolls as little as brings `row` into view.
    void Reveal(const engine::GameObject& row);
    /// The row `step` rows after `row` (before it when negative), scrolled into view; nullptr past
    /// either end or when `row` is none of this list's.
    engine::GameObject* Neighbour(const engine::GameObject& row, int step);
    /// The rows now (children not being destroyed), in order.
    std::vector<engine::GameObject*> rows() const;
    /// Index of the top row shown.
    int firstShown() const { return first_; }
    /// The list a row belongs to, or nullptr.
    static ScrollList* Of(const engine::GameObject& row);

    bool TakesDrag() const override { return true; }
    bool OnScroll(const PointerEvent& e, float steps) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent&) override { dragging_ = false; }

    static void Register(engine::Registry& r);

private:
    /// The first row that may be on top: the list ends with a full page when it can.
    int LastFirst(std::size_t rowCount) const;

    int first_ = 0;
    bool dragging_ = false;
    float dragFrom_ = 0;  ///< canvas y where the drag began
    int firstAtDrag_ = 0;
};

}  // namespace ui
