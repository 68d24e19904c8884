#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "platform/ui/Sprite.h"

#include <cstdint>

namespace holdout {

/// An entry of the construction shop's list: one stocked barricade kind. Child 0 is its picture,
/// child 1 the stock label. A click starts placing that kind in front of player 1's hero, swaps
/// the shop's open button for its confirm and cancel buttons, closes the window and removes the
/// entry (the list is rebuilt whenever the window opens).
class ConstrBtScr : public engine::Component {
public:
    /// The entry's children.
    static constexpr int kPictureChild = 0;
    static constexpr int kStockLabelChild = 1;

    engine::AssetRef<ui::Sprite> ItemImage;
    /// Barricade kind.
    std::int32_t BuyIndex = 0;
    engine::Color StartColor = engine::Color::white();
    std::int32_t MaxCount = 10;
    engine::TemplateRef Particles;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::GameObject> General;
    engine::Ref<engine::GameObject> Hero;
    /// Not read: the buttons are found by name under "Canvas".
    engine::Ref<engine::GameObject> ConstructBt;
    engine::Ref<engine::GameObject> ConstructOkBt;
    engine::Ref<engine::GameObject> ConstructCancelBt;

    void Start() override;
    /// Shows the stock of this kind.
    void CheckMoney();
    void ClickBuy();

    static void Register(engine::Registry& r);
};

}  // namespace holdout
