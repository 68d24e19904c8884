/*
 * Start, and Update when asked, go through Apply, which writes the result of Order to the object's
 * picture by way of DrawOrders.
 */
#include "effects/SetOrder.h"

#include "effects/DrawOrders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace holdout {

void SetOrder::Register(engine::Registry& r) {
    r.Add<SetOrder>("SetOrder")
        .field("isSpineAnim", &SetOrder::isSpineAnim)
        .field("isChangeAlways", &SetOrder::isChangeAlways)
        .field("isOrderFromPosParent", &SetOrder::isOrderFromPosParent)
        .field("AddY", &SetOrder::AddY)
        .field("isAboveParent", &SetOrder::isAboveParent)
        .field("isParentSpine", &SetOrder::isParentSpine);
}

void SetOrder::Start() { Apply(); }

void SetOrder::Update() {
    if (isChangeAlways) Apply();
}

std::int32_t SetOrder::Order() const {
    const engine::Transform* parent = transform().parent();
    // Reads the parent's order as it stands at this call, so a parent at 7 gives 8; a later change
    // is followed only with isChangeAlways.
    if (isAboveParent && parent != nullptr) return DrawOrders::OrderOf(parent->gameObject(), isParentSpine) + 1;
    // Without a parent, both parent options fall back to the object's own height.
    const float y = isOrderFromPosParent && parent != nullptr ? parent->position().y : transform().position().y;
    return DrawOrders::FromHeight(AddY, y);
}

void SetOrder::Apply() { DrawOrders::SetOrderOf(gameObject(), isSpineAnim, Order()); }

}  // namespace holdout
