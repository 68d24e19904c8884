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

class GeneralScr;

/// A button of the construction shop that buys one barricade of kind BuyIndex into player 1's
/// stock (up to MaxCount). Children: 0 picture, 1 price label, 2 marker shown while the stock is
/// full, 3 stock label.
class BuyBt2Scr : public engine::Component {
public:
    /// The button's children.
    static constexpr int kPictureChild = 0;
    static constexpr int kPriceLabelChild = 1;
    static constexpr int kFullMarkChild = 2;
    static constexpr int kStockLabelChild = 3;

    engine::AssetRef<ui::Sprite> ItemImage;
    float Cost = 0;
    std::int32_t BuyIndex = 0;
    engine::Color StartColor = engine::Color::white();
    std::int32_t MaxCount = 10;
    engine::TemplateRef Particles;
    engine::Ref<engine::GameObject> General;

    void Start() override;
    void Update() override;
    void CheckMoney();
    void ClickBuy();

    /// The stock of this kind (0 without a controller or for a kind out of the table).
    std::int32_t Stock() const;

    static void Register(engine::Registry& r);

private:
    GeneralScr* general() const;
    bool CanBuy() const;
};

}  // namespace holdout
