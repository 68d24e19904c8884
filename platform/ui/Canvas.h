#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace ui {

/// The surface interface elements are laid out and drawn on. A screen canvas covers the window: it is laid out
/// for `referenceResolution` and scaled to the window like a mobile game, matching its width (0), its height (1)
/// or a blend between them; its space is canvas units with the origin at the centre of the screen, y up. A world
/// canvas lies in the world at its object's placement and draws among the world's renderers.
class Canvas : public engine::Component {
public:
    engine::Vector2 referenceResolution{1280, 720};
    /// 0 matches the width, 1 the height, between them a blend.
    float matchWidthOrHeight = 0;
    /// Instead of matching: scale so that the reference resolution just fits the window, the canvas growing in the
    /// other direction (a layout made for the reference then fits any window shape).
    bool expand = false;
    /// Screen canvases draw over the world from low to high order; world canvases sort like renderers.
    std::int32_t sortingOrder = 0;
    std::string sortingLayerName = "Default";
    bool worldSpace = false;

    /// Canvas units to pixels for a window of that size.
    float ScaleFactor(engine::Vector2 screenSize) const;
    /// The canvas size in canvas units for a window of that size.
    engine::Vector2 Size(engine::Vector2 screenSize) const;
    /// A window point (pixels, origin top-left, y down) in canvas units, and back.
    engine::Vector2 ScreenToCanvas(engine::Vector2 screenPoint, engine::Vector2 screenSize) const;
    engine::Vector2 CanvasToScreen(engine::Vector2 canvasPoint, engine::Vector2 screenSize) const;
    /// The same for the world's screen (see Screen).
    float scaleFactor() const;
    engine::Vector2 ScreenToCanvas(engine::Vector2 screenPoint) const;

    /// The rectangle the canvas's children lay out in, in its object's space: the scaled screen, centred, for a
    /// screen canvas; the object's RectTransform (else the reference resolution, centred) for a world canvas.
    Rect RootRect() const;
    /// Maps world coordinates into the canvas's space; nullopt when its object is scaled to nothing.
    std::optional<Affine2> WorldToCanvas() const;

    /// Places every element under the root canvas it belongs to (also run after every frame's late updates). Does
    /// nothing when neither the world's layout version nor the canvas's rectangle changed since the last time.
    void Layout();
    void LateUpdate() override {
        if (IsRoot()) Layout();
    }

    /// The active objects of the canvas's tree in drawing order: parents before children, siblings in order,
    /// starting with the canvas's own object.
    std::vector<engine::GameObject*> DrawOrder() const;

    /// No canvas above it: it draws on its own. A canvas inside another is a plain element of the outer one.
    bool IsRoot() const;
    /// The outermost canvas on or above the object, or nullptr.
    static Canvas* RootOf(const engine::GameObject& object);
    /// The world's root canvases on active objects, enabled, in creation order.
    static std::vector<Canvas*> Roots(const engine::World& world);

    static void Register(engine::Registry& r);

private:
    void LayoutChildren(engine::Transform& parent, const Rect& parentRect);

    bool laidOut_ = false;
    std::uint64_t laidOutVersion_ = 0;
    Rect laidOutRect_;
};

}  // namespace ui
