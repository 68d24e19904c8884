#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/DrawItem.h"
#include "platform/ui/Rect.h"

#include <optional>
#include <vector>

namespace engine {
class World;
}

namespace ui {

/// Everything one frame shows, back to front, ready for a front end to draw without knowing the scene: first the
/// world as the main camera sees it, then each screen canvas over it.
class DrawList {
public:
    /// The part of the world in view.
    struct View {
        Rect rect;
        engine::Color background;
        /// A world point in window pixels (origin top-left, y down).
        engine::Vector2 ToScreen(engine::Vector2 world, engine::Vector2 screenSize) const;
        /// Pixels per world unit vertically (for world text sizes).
        float PixelsPerUnit(engine::Vector2 screenSize) const;
    };
    /// One screen canvas: items in canvas units, origin at the centre of the window, y up.
    struct CanvasPass {
        float scaleFactor = 1;
        engine::Vector2 size;
        std::vector<DrawItem> items;
        /// A canvas point in window pixels; sizes (fonts) scale by scaleFactor.
        engine::Vector2 ToScreen(engine::Vector2 canvasPoint, engine::Vector2 screenSize) const;
    };

    engine::Vector2 screenSize;
    /// Absent when the world has no camera: then nothing of the world is drawn.
    std::optional<View> view;
    /// Sorted by sorting layer, then order, then creation (world canvases sort as one item).
    std::vector<DrawItem> world;
    /// From the lowest sorting order up; each in hierarchy order.
    std::vector<CanvasPass> overlays;

    /// Walks the world's active renderers and canvases (and lays the canvases out).
    static DrawList Build(engine::World& world);
};

}  // namespace ui
