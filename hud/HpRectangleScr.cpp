/*
 * Draws health as the width of a child rectangle and can keep the bar beside its owner. Start
 * measures the full width; Update then derives the width from Hp and MaxHp each time, so other
 * code only has to set those two fields.
 */
#include "hud/HpRectangleScr.h"

#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace holdout {

void HpRectangleScr::Start() {
    engine::Transform* first = transform().GetChild(0);
    Rectangle = first != nullptr ? first->gameObject().GetComponent<ui::RectTransform>() : nullptr;
    // This has to be read before Update first resizes the rectangle, or a shortened width would be
    // taken as full.
    if (ui::RectTransform* rect = Rectangle.get()) MaxWidth = rect->size().x;
}

engine::Vector2 HpRectangleScr::Fill(float maxWidth, float fraction) {
    // A bar without a usable maximum reads as empty rather than dividing by nothing.
    if (!std::isfinite(fraction)) fraction = 0;
    // With maxWidth 200 and fraction 0.25 the width is 50 and x is -75. For a centred pivot the
    // left end is then at -75 - 25 = -100, the same as for the full bar. A fraction of 1.5 is held
    // at width 200 and x 0.
    const float width = std::clamp(maxWidth * fraction, 0.0f, maxWidth);
    const float x = std::clamp((maxWidth - maxWidth * fraction) * -0.5f, -maxWidth / 2, 0.0f);
    // The second component is a horizontal position, although it travels in y.
    return {width, x};
}

void HpRectangleScr::Update() {
    if (ui::RectTransform* rect = Rectangle.get()) {
        const float fraction = MaxHp > 0 ? Hp / MaxHp : 0;
        const engine::Vector2 fill = Fill(MaxWidth, fraction);
        // Only the width changes: whatever the anchors add to the size stays.
        engine::Vector2 size = rect->sizeDelta();
        // If the rectangle is 200 wide with a size delta of 20, the anchors supply 180. For a fill
        // of 50 the delta becomes 20 + 50 - 200 = -130, and 180 - 130 gives 50.
        size.x += fill.x - rect->size().x;
        rect->setSizeDelta(size);
        rect->setAnchoredPosition({fill.y, rect->anchoredPosition().y});
    }
    engine::GameObject* shown = parent.get();
    // A bar whose parent was never set is treated like one whose parent is gone.
    if (shown == nullptr) {
        if (IsDestroyable) world().Destroy(&gameObject());
    } else if (isMoving) {
        const engine::Vector3 at = shown->transform().position();
        transform().setPosition({at.x + OffsetMoving.x, at.y + OffsetMoving.y, 0});
    }
}

void HpRectangleScr::Register(engine::Registry& r) {
    r.Add<HpRectangleScr>("HpRectangleScr")
        .field("parent", &HpRectangleScr::parent)
        .field("MaxHp", &HpRectangleScr::MaxHp)
        .field("Hp", &HpRectangleScr::Hp)
        .field("MaxWidth", &HpRectangleScr::MaxWidth)
        .field("isMoving", &HpRectangleScr::isMoving)
        .field("OffsetMoving", &HpRectangleScr::OffsetMoving)
        .field("Rectangle", &HpRectangleScr::Rectangle)
        .field("IsDestroyable", &HpRectangleScr::IsDestroyable);
}

}  // namespace holdout
