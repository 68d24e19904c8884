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

/// A one-time purchase of the construction shop: item BuyIndex of player 1's BuyArray, bought
/// once per level. Children: 0 picture, 1 price label, 2 marker shown once bought.
class BuyBtScr : public engine::Component {
public:
    /// The button's children.
    static constexpr int kPictureChild = 0;
    static constexpr int kPriceLabelChild = 1;
    static constexpr int kBoughtMarkChild = 2;

    engine::AssetRef<ui::Sprite> ItemImage;
    float Cost = 0;
    std::int32_t BuyIndex = 0;
    engine::Color StartColor = engine::Color::white();
    engine::TemplateRef Particles;
    engine::Ref<engine::GameObject> General;

    void Start() override;
    void CheckIfBuyed();
    void CheckMoney();
    void ClickBuy();

    /// Whether the item is bought in this level.
    bool Bought() const;

    static void Register(engine::Registry& r);

private:
    GeneralScr* general() const;
    bool ValidItem() const;
};

}  // namespace holdout
