#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/DrawItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

/// Something drawn in the world, sorted by draw layer, then by order, then by creation: sprites, particles, world
/// text and skeleton meshes. A renderer under a canvas is drawn with that canvas instead, in its place in the
/// hierarchy. Other modules add kinds of their own by deriving from it (a skeleton component appends its mesh).
class Renderer : public engine::Component {
public:
    /// Name of the draw layer (see SortingLayers).
    std::string sortingLayerName = "Default";
    /// Order inside the layer: higher draws in front.
    std::int32_t sortingOrder = 0;

    /// Appends what it draws now. `toSpace` maps world coordinates into the coordinates of the list (the identity
    /// for the world, the canvas's space for a renderer under a canvas). The caller fills layer and order.
    virtual void AppendDrawItems(const Affine2& toSpace, std::vector<DrawItem>& out) const = 0;

    /// Registers the sorting fields of a renderer class, so that every kind names them alike.
    template <class T>
    static void DescribeSorting(engine::ClassBuilder<T>& b) {
        b.field("sortingLayerName", &Renderer::sortingLayerName).field("sortingOrder", &Renderer::sortingOrder);
    }
};

}  // namespace ui
