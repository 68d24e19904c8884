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
class HeroScr;
class PlayerInterfaceScr;

/// The cartridge button of a player's panel: buys one load of cartridges for the reserve of
/// weapon BuyIndex + 1, the hero's current weapon, at that weapon's price. It hides itself once
/// that reserve is full; the panel shows it again when the reserve runs low. Child 0 is the price
/// label.
class BuyAmmoBtScr : public engine::Component {
public:
    /// Child 0 of the button.
    static constexpr int kPriceLabelChild = 0;

    /// Current price; recomputed on every check.
    float Cost = 0;
    /// Weapon - 1 of the reserve that is bought.
    std::int32_t BuyIndex = 0;
    /// Not used.
    std::int32_t AmmoToBuy = 30;
    /// Price label colour when affordable (made opaque on start).
    engine::Color StartColor = engine::Color::white();
    /// Burst shown on a purchase.
    engine::TemplateRef Particles;
    engine::Ref<engine::GameObject> General;
    engine::Ref<engine::GameObject> Hero;
    /// Player; set by the panel.
    std::int32_t HeroNumber = 1;
    /// Button picture when the purchase is possible / not.
    engine::AssetRef<ui::Sprite> ImageOn;
    engine::AssetRef<ui::Sprite> ImageOff;
    engine::Ref<PlayerInterfaceScr> PlInter;

    void Start() override;
    void Update() override;
    /// Finds the hero object again (scheduled a second after start).
    void CheckHero();
    void CheckMoney();
    void ClickBuy();
    /// Does nothing.
    void CheckIfBuyed() {}

    static void Register(engine::Registry& r);

private:
    HeroScr* hero() const;
    GeneralScr* general() const;
    /// BuyIndex and Cost after the weapon the hero holds now.
    void FollowHeroWeapon();
    /// Whether the player can pay Cost and the reserve has room.
    bool CanBuy() const;
};

}  // namespace holdout
