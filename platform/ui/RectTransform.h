#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/Rect.h"

#include <array>
#include <optional>

namespace ui {

/// Places an interface element in its parent's rectangle: the anchors are points of the parent's rectangle (0..1),
/// `anchoredPosition` is where the pivot sits from the anchors' reference point, `sizeDelta` is what the element
/// adds to the distance between its anchors, and the pivot (0..1 of the element) is its own origin. Rotation and
/// scale come from the object's transform.
///
/// The element drives its object's local position: setting the anchored position moves the object at once, and
/// moves made through the transform (positions of the object set by code) are taken back into the anchored
/// position at the next layout or setter. The position of an interface object in data is therefore ignored;
/// the anchored position places it.
///
/// Every change a layout depends on (the setters, moves of the object, reparenting) changes the world's layout
/// version; a canvas lays out again only when that version or its screen changed.
class RectTransform : public engine::Component {
public:
    engine::Vector2 anchorMin() const { return anchorMin_; }
    engine::Vector2 anchorMax() const { return anchorMax_; }
    engine::Vector2 anchoredPosition() const;
    engine::Vector2 sizeDelta() const { return sizeDelta_; }
    engine::Vector2 pivot() const { return pivot_; }
    void setAnchorMin(engine::Vector2 v);
    void setAnchorMax(engine::Vector2 v);
    void setAnchoredPosition(engine::Vector2 v);
    /// Children anchored to this element follow at the next layout.
    void setSizeDelta(engine::Vector2 v);
    void setPivot(engine::Vector2 v);

    /// The element's rectangle in its own space (around its pivot), from its parent's current rectangle.
    Rect rect() const;
    engine::Vector2 size() const { return rect().size(); }
    /// The corners (lower-left, upper-left, upper-right, lower-right) in the space of the canvas the element is
    /// drawn on, or in the world when it is on none.
    std::array<engine::Vector2, 4> CanvasCorners() const;
    /// The smallest canvas-aligned rectangle holding the four corners (the rectangle itself when
    /// nothing above it rotates).
    Rect CanvasBounds() const;
    /// The element's centre in window pixels (origin top-left, y down), where a pointer presses it;
    /// nullopt when the element is on no canvas.
    std::optional<engine::Vector2> ScreenCentre() const;
    /// A point of that canvas space in the element's own space, nullopt when the element is scaled to nothing.
    std::optional<engine::Vector2> CanvasToLocal(engine::Vector2 canvasPoint) const;

    void Awake() override;
    static void Register(engine::Registry& r);

    /// The layout step for this element, with its parent's rectangle: takes back moves made through the
    /// transform, places the object, and returns the element's own rectangle.
    Rect Drive(const Rect& parentRect);

private:
    Rect ParentRect() const;
    Rect LocalRect(const Rect& parentRect) const;
    engine::Vector2 AnchorReference(const Rect& parentRect) const;
    Affine2 LocalToCanvas() const;
    bool PlacedByCanvas() const;
    void Adopt(const Rect& parentRect);
    void Place(const Rect& parentRect);
    /// Anchors and pivot: the position so far is adopted, then the element placed anew.
    void SetPlacement(engine::Vector2 RectTransform::*field, engine::Vector2 v);
    void Changed();

    engine::Vector2 anchorMin_{0.5f, 0.5f};
    engine::Vector2 anchorMax_{0.5f, 0.5f};
    engine::Vector2 anchoredPosition_;
    engine::Vector2 sizeDelta_{100, 100};
    engine::Vector2 pivot_{0.5f, 0.5f};
    std::optional<engine::Vector2> placed_;  // the local position it last gave the object
};

}  // namespace ui
