/*
 * Finds the RectTransform beside a graphic and combines its object's transform with the target
 * space; without one, localToSpace is left untouched.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ui {

bool Graphic::Placement(const Affine2& toSpace, const RectTransform*& rect, Affine2& localToSpace) const {
    rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) return false;
    localToSpace = toSpace * Affine2::Of(transform());
    return true;
}

}  // namespace ui
