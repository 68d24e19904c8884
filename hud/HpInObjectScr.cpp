/*
 * Connects an object to its health bar and forwards health values to it. OwnEnable finds or
 * creates the bar and keeps its HpRectangleScr in HpRect; InitHp and SetHp write through that
 * reference and do nothing while no bar is bound. The bar redraws itself from the values written.
 */
#include "hud/HpInObjectScr.h"

#include "hud/HpRectangleScr.h"
#include "platform/engine/World.h"

namespace holdout {

void HpInObjectScr::OnEnable() {
    if (isOnEnable) OwnEnable();
}

void HpInObjectScr::OwnEnable() {
    // A name, when given, replaces the reference assigned in the field.
    if (!HpObjectStr.empty()) HpObject = world().Find(HpObjectStr);
    if (!HpRectStr.empty()) Parent = world().Find(HpRectStr);
    engine::GameObject* bar = HpObject.get();
    if (isCreate) {
        engine::GameObject* parent = Parent.get();
        // Each call with isCreate makes a new copy, and HpRect then refers to that one. Without a
        // template there is no bar, and HpRect is cleared.
        bar = HpTemplate ? &world().Instantiate(*HpTemplate.get(), {}, {}, parent ? &parent->transform() : nullptr)
                         : nullptr;
    }
    HpRect = bar != nullptr ? bar->GetComponent<HpRectangleScr>() : nullptr;
    if (HpRectangleScr* rect = HpRect.get()) {
        rect->isMoving = isMoving;
        rect->OffsetMoving = OffsetMoving;
        // The link back lets the bar follow this object and notice when it is gone.
        rect->parent = &gameObject();
    }
}

void HpInObjectScr::InitHp(float maxhp, float hp) {
    if (HpRectangleScr* rect = HpRect.get()) {
        rect->Hp = hp;
        rect->MaxHp = maxhp;
    }
}

void HpInObjectScr::SetHp(float hp) {
    if (HpRectangleScr* rect = HpRect.get()) rect->Hp = hp;
}

void HpInObjectScr::Register(engine::Registry& r) {
    r.Add<HpInObjectScr>("HpInObjectScr")
        .field("Parent", &HpInObjectScr::Parent)
        .field("HpObject", &HpInObjectScr::HpObject)
        .field("isCreate", &HpInObjectScr::isCreate)
        .field("isMoving", &HpInObjectScr::isMoving)
        .field("OffsetMoving", &HpInObjectScr::OffsetMoving)
        .field("HpRect", &HpInObjectScr::HpRect)
        .field("HpObjectStr", &HpInObjectScr::HpObjectStr)
        .field("HpRectStr", &HpInObjectScr::HpRectStr)
        .field("isOnEnable", &HpInObjectScr::isOnEnable)
        .field("HpTemplate", &HpInObjectScr::HpTemplate)
        .method("OwnEnable", &HpInObjectScr::OwnEnable);
}

}  // namespace holdout
