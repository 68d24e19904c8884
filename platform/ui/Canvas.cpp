/*
 * Scales a canvas to the window, places the elements under it and lists them in drawing order. The
 * scale factor ties pixels to canvas units, RootRect turns it into the rectangle the outermost
 * children are placed in, and LayoutChildren carries rectangles down the tree from there. Only the
 * outermost canvas does layout; a nested one passes the request up to it. The last layout's
 * version and rectangle are kept, so that a repeated call can return early.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace ui {

void Canvas::Register(engine::Registry& r) {
    r.Add<Canvas>("Canvas")
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("expand", &Canvas::expand)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("sortingLayerName", &Canvas::sortingLayerName)
        .field("worldSpace", &Canvas::worldSpace);
}

float Canvas::ScaleFactor(engine::Vector2 screenSize) const {
    // Keeps zero, negative and NaN sizes away from the divisions and logarithms below. The scale 1
    // also lets callers divide by the result.
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0 && screenSize.x > 0 && screenSize.y > 0)) return 1;
    if (expand) return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
    // Blend in log space, so that a window twice as wide and half as high keeps the scale at a match of 0.5.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // A 2560 x 360 window against 1280 x 720 gives logWidth 1 and logHeight -1; a match of 0.5
    // blends them to 0, so the scale is 1.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

engine::Vector2 Canvas::Size(engine::Vector2 screenSize) const { return screenSize / ScaleFactor(screenSize); }

engine::Vector2 Canvas::ScreenToCanvas(engine::Vector2 p, engine::Vector2 screenSize) const {
    const float s = ScaleFactor(screenSize);
    // Moves the origin from the top-left corner to the centre and turns y over: at scale 2 in a
    // 2560 x 1440 window, pixel (0, 0) becomes (-640, 360).
    return {(p.x - screenSize.x * 0.5f) / s, (screenSize.y * 0.5f - p.y) / s};
}

engine::Vector2 Canvas::CanvasToScreen(engine::Vector2 p, engine::Vector2 screenSize) const {
    const float s = ScaleFactor(screenSize);
    return {screenSize.x * 0.5f + p.x * s, screenSize.y * 0.5f - p.y * s};
}

float Canvas::scaleFactor() const { return ScaleFactor(Screen::SizeOf(world())); }

engine::Vector2 Canvas::ScreenToCanvas(engine::Vector2 p) const { return ScreenToCanvas(p, Screen::SizeOf(world())); }

Rect Canvas::RootRect() const {
    if (worldSpace) {
        if (const RectTransform* rt = gameObject().GetComponent<RectTransform>()) {
            const engine::Vector2 size = rt->sizeDelta(), pivot = rt->pivot();
            // The pivot is the origin of the object's space: size (200, 100) with pivot (0.5, 0)
            // spans x from -100 to 100 and y from 0 to 100.
            return {{-pivot.x * size.x, -pivot.y * size.y}, {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}};
        }
        return {referenceResolution * -0.5f, referenceResolution * 0.5f};
    }
    const engine::Vector2 size = Size(Screen::SizeOf(world()));
    return {size * -0.5f, size * 0.5f};
}

std::optional<Affine2> Canvas::WorldToCanvas() const { return Affine2::Of(transform()).Inverse(); }

// Callers that read positions, such as DrawList::Build and EventSystem::Raycast, call this first
// and leave it to the early return to make repeats cheap.
void Canvas::Layout() {
    if (!IsRoot()) {
        // A canvas inside another is laid out with the outer one.
        if (Canvas* root = RootOf(gameObject())) root->Layout();
        return;
    }
    const Rect root = RootRect();
    // Nothing a layout reads changed since the last one: it would place everything where it is.
    if (laidOut_ && laidOutVersion_ == world().layoutVersion() && laidOutRect_ == root) return;
    LayoutChildren(transform(), root);
    // Its own placing counts as seen (a move it made changed the version).
    laidOut_ = true;
    laidOutVersion_ = world().layoutVersion();
    laidOutRect_ = root;
}

// Works from the top down, because the rectangle Drive returns for an element is what its own
// children are placed in. A child without a RectTransform is not moved, and its children get an
// empty rectangle as their parent's.
void Canvas::LayoutChildren(engine::Transform& parent, const Rect& parentRect) {
    for (engine::Transform* child : parent.children()) {
        RectTransform* rt = child->gameObject().GetComponent<RectTransform>();
        LayoutChildren(*child, rt != nullptr ? rt->Drive(parentRect) : Rect{});
    }
}

namespace {

void Visit(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!o.activeInHierarchy() || o.destroyed()) return;
    out.push_back(&o);
    for (engine::Transform* child : o.transform().children()) Visit(child->gameObject(), out);
}

}  // namespace

std::vector<engine::GameObject*> Canvas::DrawOrder() const {
    std::vector<engine::GameObject*> out;
    Visit(gameObject(), out);
    return out;
}

// Starts above the canvas's own object and does not look at whether the canvases it meets are
// enabled: one under a disabled canvas is still nested, so Roots does not list it either.
bool Canvas::IsRoot() const {
    for (const engine::Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

Canvas* Canvas::RootOf(const engine::GameObject& object) {
    Canvas* found = nullptr;
    // Goes on to the top of the tree, so the last canvas found, the outermost, wins.
    for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    }
    return found;
}

std::vector<Canvas*> Canvas::Roots(const engine::World& world) {
    std::vector<Canvas*> out;
    for (engine::GameObject* o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        Canvas* c = o->GetComponent<Canvas>();
        if (c != nullptr && c->enabled() && c->IsRoot()) out.push_back(c);
    }
    return out;
}

}  // namespace ui
