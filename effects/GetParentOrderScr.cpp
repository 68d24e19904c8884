/*
 * Copies the parent skeleton's draw order onto this object every frame, so it follows when the
 * parent's order changes. Without a parent nothing is touched; a parent without a skeleton counts
 * as order 0.
 */
#include "effects/GetParentOrderScr.h"

#include "effects/DrawOrders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/WorldText.h"

namespace holdout {

void GetParentOrderScr::Register(engine::Registry& r) {
    r.Add<GetParentOrderScr>("GetParentOrderScr").field("IsText", &GetParentOrderScr::IsText);
}

void GetParentOrderScr::Update() {
    const engine::Transform* parent = transform().parent();
    if (parent == nullptr) return;
    const std::int32_t order = DrawOrders::OrderOf(parent->gameObject(), true);
    if (IsText) {
        if (auto* label = gameObject().GetComponent<ui::WorldText>()) label->sortingOrder = order;
        return;
    }
    if (auto* sprite = gameObject().GetComponent<ui::SpriteRenderer>()) sprite->sortingOrder = order;
    // The child is handled even if this object has no sprite itself. With the parent at 7, the
    // child gets 8.
    if (engine::Transform* child = transform().GetChild(0)) {
        if (auto* sprite = child->gameObject().GetComponent<ui::SpriteRenderer>()) sprite->sortingOrder = order + 1;
    }
}

}  // namespace holdout
