#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace ui {

class Canvas;

/// A pointer (the mouse, or one finger) as an interface element sees it.
struct PointerEvent {
    int pointerId = 0;
    /// Window pixels, origin top-left, y down.
    engine::Vector2 screenPosition;
    /// The same point in the space of the canvas the element is on.
    engine::Vector2 canvasPosition;
    /// Where the press began, in that canvas space.
    engine::Vector2 pressCanvasPosition;
    const Canvas* canvas = nullptr;
};

/// An interface element that takes the pointer: a press on it (on its own raycast targets or those of its
/// children) makes it the press target, which then gets the pointer's moves and its release wherever they happen;
/// a release over the same element is a click. An element that TakesDrag (a list) takes over a press begun on an
/// element inside it that does not, once the pointer has moved far enough to be a drag.
class PointerTarget : public engine::Component {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    /// The wheel turned over the element by `steps` notches (positive: towards the user, down a list);
    /// false passes it on to the element's parents.
    virtual bool OnScroll(const PointerEvent&, float steps) {
        (void)steps;
        return false;
    }
    virtual bool TakesDrag() const { return false; }
};

}  // namespace ui
