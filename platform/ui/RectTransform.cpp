/*
 * Computes an element's rectangle and position from its parent's rectangle, and converts between
 * element, canvas and window space. Rectangles are not stored: rect() climbs through the parents
 * each time it is asked. The position is kept twice, as the anchored position and as the object's
 * local position, with placed_ remembering the last one written. Adopt carries outside moves back
 * into the anchored position and Place writes the result out, so Adopt has to come first.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace ui {

namespace {

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, engine::Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

void RectTransform::Register(engine::Registry& r) {
    r.Add<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .field("sizeDelta", &RectTransform::sizeDelta_)
        .field("pivot", &RectTransform::pivot_);
}

bool RectTransform::PlacedByCanvas() const {
    const Canvas* c = gameObject().GetComponent<Canvas>();
    return c != nullptr && c->IsRoot();
}

// Recurses through rect() up to the root canvas. Without a parent, or with one that has no
// rectangle, the result is empty at the origin, so the anchors add no size and the position counts
// from the parent's origin.
Rect RectTransform::ParentRect() const {
    const engine::Transform* parent = transform().parent();
    if (parent == nullptr) return {};
    const engine::GameObject& p = parent->gameObject();
    if (const Canvas* c = p.GetComponent<Canvas>(); c != nullptr && c->IsRoot()) return c->RootRect();
    if (const RectTransform* rt = p.GetComponent<RectTransform>()) return rt->rect();
    return {};
}

engine::Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const engine::Vector2 lo = Lerp(parentRect.min, parentRect.max, anchorMin_);
    const engine::Vector2 hi = Lerp(parentRect.min, parentRect.max, anchorMax_);
    return Lerp(lo, hi, pivot_);
}

Rect RectTransform::LocalRect(const Rect& parentRect) const {
    if (PlacedByCanvas()) return gameObject().GetComponent<Canvas>()->RootRect();
    const engine::Vector2 span = Lerp(parentRect.min, parentRect.max, anchorMax_) -
                                 Lerp(parentRect.min, parentRect.max, anchorMin_);
    // Anchors 0.25 and 0.75 on a parent 200 wide span 100; a sizeDelta of 20 makes 120, which a
    // pivot of 0.5 lays out from -60 to 60.
    const engine::Vector2 size = span + sizeDelta_;
    return {{-pivot_.x * size.x, -pivot_.y * size.y}, {(1 - pivot_.x) * size.x, (1 - pivot_.y) * size.y}};
}

Rect RectTransform::rect() const { return LocalRect(ParentRect()); }

// A local position that differs from placed_ was set by other code. Before the first Place there
// is nothing to compare with, so the object's initial position is not adopted.
void RectTransform::Adopt(const Rect& parentRect) {
    const engine::Vector3& local = transform().localPosition();
    if (placed_ && (local.x != placed_->x || local.y != placed_->y)) {
        anchoredPosition_ = engine::Vector2(local) - AnchorReference(parentRect);
    }
}

void RectTransform::Place(const Rect& parentRect) {
    if (PlacedByCanvas()) return;
    const engine::Vector2 p = AnchorReference(parentRect) + anchoredPosition_;
    // Only x and y are driven; z keeps whatever the object had.
    transform().setLocalPosition({p.x, p.y, transform().localPosition().z});
    placed_ = p;
}

Rect RectTransform::Drive(const Rect& parentRect) {
    transform().WatchForLayout();  // also elements not yet awake: the canvas places them too
    Adopt(parentRect);
    Place(parentRect);
    return LocalRect(parentRect);
}

void RectTransform::Awake() {
    transform().WatchForLayout();
    world().TouchLayout();
    Place(ParentRect());
}

void RectTransform::Changed() { world().TouchLayout(); }

// Gives the value Adopt would store, without storing it, so a move made through the transform can
// be read before the next layout.
engine::Vector2 RectTransform::anchoredPosition() const {
    const engine::Vector3& local = transform().localPosition();
    if (placed_ && (local.x != placed_->x || local.y != placed_->y)) {
        return engine::Vector2(local) - AnchorReference(ParentRect());
    }
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(engine::Vector2 v) {
    if (v != anchoredPosition_) Changed();
    anchoredPosition_ = v;
    // Runs even for an unchanged value, because the object may have been moved through its
    // transform since.
    Place(ParentRect());
}

// Needs no Place: the size does not enter the reference point, so this object stays where it is.
void RectTransform::setSizeDelta(engine::Vector2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Changed();
}

void RectTransform::SetPlacement(engine::Vector2 RectTransform::*field, engine::Vector2 v) {
    const Rect parent = ParentRect();
    // Has to run before the field changes, since an outside move must be measured against the old
    // anchors and pivot.
    Adopt(parent);
    if (v != this->*field) Changed();
    this->*field = v;
    Place(parent);
}

void RectTransform::setAnchorMin(engine::Vector2 v) { SetPlacement(&RectTransform::anchorMin_, v); }

void RectTransform::setAnchorMax(engine::Vector2 v) { SetPlacement(&RectTransform::anchorMax_, v); }

void RectTransform::setPivot(engine::Vector2 v) { SetPlacement(&RectTransform::pivot_, v); }

Affine2 RectTransform::LocalToCanvas() const {
    const Affine2 local = Affine2::Of(transform());
    const Canvas* canvas = Canvas::RootOf(gameObject());
    if (canvas == nullptr) return local;
    auto toCanvas = canvas->WorldToCanvas();
    return toCanvas ? *toCanvas * local : local;
}

std::optional<engine::Vector2> RectTransform::ScreenCentre() const {
    const Canvas* canvas = Canvas::RootOf(gameObject());
    if (canvas == nullptr) return std::nullopt;
    const auto corners = CanvasCorners();
    // Corners 0 and 2 are opposite, so their midpoint is the centre even when the element is
    // rotated.
    return canvas->CanvasToScreen((corners[0] + corners[2]) * 0.5f, Screen::SizeOf(world()));
}

std::array<engine::Vector2, 4> RectTransform::CanvasCorners() const {
    const Rect r = rect();
    const Affine2 m = LocalToCanvas();
    return {m.Apply(r.min), m.Apply({r.min.x, r.max.y}), m.Apply(r.max), m.Apply({r.max.x, r.min.y})};
}

Rect RectTransform::CanvasBounds() const {
    const auto c = CanvasCorners();
    // Starts from a real corner rather than from zero, which would stretch the bounds to the
    // origin.
    Rect b{c[0], c[0]};
    for (const engine::Vector2& p : c) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

std::optional<engine::Vector2> RectTransform::CanvasToLocal(engine::Vector2 canvasPoint) const {
    // There is no inverse when the mapping flattens the element, for instance at scale 0.
    auto inverse = LocalToCanvas().Inverse();
    if (!inverse) return std::nullopt;
    return inverse->Apply(canvasPoint);
}

}  // namespace ui
