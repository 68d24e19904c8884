#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <optional>

namespace holdout {

class GeneralScr;
class HeroScr;
class PlayerInterfaceScr;

/// The weapon purchase button of a player's panel: offers the next weapon (2, then 3, … up to the
/// panel's MaxWeapons) at its price from the hero's WeaponsCost, buys it with the player's money
/// and hands it to the hero at once. Children: 0 the price label, 1 the weapon picture, 2 and 3
/// decorations, 3 standing for "everything bought".
class BuyWeaponScr : public engine::Component {
public:
    /// The button's children.
    static constexpr int kPriceLabelChild = 0;
    static constexpr int kWeaponPictureChild = 1;
    static constexpr int kDecorationChild = 2;
    static constexpr int kAllBoughtMarkChild = 3;

    engine::Ref<PlayerInterfaceScr> PlInter;
    /// Assigned by the panel on start.
    engine::Ref<HeroScr> _HeroScr;
    /// Button picture when affordable / not.
    engine::AssetRef<ui::Sprite> ImageOn;
    engine::AssetRef<ui::Sprite> ImageOff;
    engine::Ref<GeneralScr> _GeneralScr;
    /// Burst shown on a purchase.
    engine::TemplateRef Particles;
    /// Price label colour at start.
    engine::Color StartColor;
    /// The weapon offered next.
    std::int32_t WeaponToShow = 2;

    void Start() override;
    void Update() override;
    /// Scheduled right after start: the hero has started by then.
    void FirstCheck();
    void CheckImage();
    void ClickButton();

    static void Register(engine::Registry& r);

private:
    /// The price of the weapon offered, nullopt when there is none.
    std::optional<float> Price() const;
    /// The player's purse, or nullptr without a controller or panel.
    float* Purse() const;
};

}  // namespace holdout
