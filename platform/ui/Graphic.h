#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/DrawItem.h"

#include <vector>

namespace ui {

class RectTransform;

/// An interface element drawn in its rectangle on a canvas (images, labels); `raycastTarget` ones catch the
/// pointer for the elements they belong to.
class Graphic : public engine::Component {
public:
    engine::Color color;
    bool raycastTarget = true;

    /// Appends what it draws now, with `toSpace` mapping world coordinates into the canvas's space.
    virtual void AppendDrawItems(const Affine2& toSpace, std::vector<DrawItem>& out) const = 0;

    /// The element's rectangle and its local-to-list mapping; false when the object has no RectTransform.
    bool Placement(const Affine2& toSpace, const RectTransform*& rect, Affine2& localToSpace) const;

    template <class T>
    static void DescribeGraphic(engine::ClassBuilder<T>& b) {
        b.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
    }
};

}  // namespace ui
