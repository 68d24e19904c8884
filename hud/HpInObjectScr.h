#pragma once

#include "heroes/HeroHealthBar.h"
#include "hud/HpRectangleScr.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector2.h"

#include <string>

namespace holdout {

/// Binds a health bar (an object with HpRectangleScr) to this object and passes the health on
/// to it. The bar is a scene object (HpObject, or the one named HpObjectStr), or a copy of the
/// template HpTemplate made under Parent (or under the object named HpRectStr) when isCreate.
/// Binding happens when the component is enabled if isOnEnable, or on OwnEnable().
class HpInObjectScr : public engine::Component, public HeroHealthBar {
public:
    /// Where a created bar is attached.
    engine::Ref<engine::GameObject> Parent;
    /// The bar itself when it is a scene object.
    engine::Ref<engine::GameObject> HpObject;
    /// Make a copy of HpTemplate instead of using HpObject.
    bool isCreate = false;
    /// The bar follows this object, OffsetMoving away (world units).
    bool isMoving = false;
    engine::Vector2 OffsetMoving;
    engine::Ref<HpRectangleScr> HpRect;
    /// When not empty: the name of the scene object to use as HpObject.
    std::string HpObjectStr;
    /// When not empty: the name of the scene object to use as Parent.
    std::string HpRectStr;
    bool isOnEnable = false;
    /// The bar template copied when isCreate.
    engine::TemplateRef HpTemplate;

    void OnEnable() override;
    /// Binds the bar now.
    void OwnEnable();

    void InitHp(float maxhp, float hp) override;
    void SetHp(float hp) override;

    static void Register(engine::Registry& r);
};

}  // namespace holdout
