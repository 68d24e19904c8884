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
#include <vector>

namespace holdout {

class BarricadePanel;
class GeneralScr;

/// The barricade purchase button of a player panel. Every frame it offers the best barricade
/// level the player can afford (scanning the ascending price list up to the first price out of
/// reach), greyed out and with a red price when even level 1 is too dear. A click takes the
/// money, puts the preview in front of the hero and shows the panel's confirm and cancel buttons
/// in place of this one.
///
/// Child 0 is the price label, child 1 the picture of the offered barricade.
class BuyBarricadeScr : public engine::Component {
public:
    /// Button picture when affordable and when not.
    engine::AssetRef<ui::Sprite> ImageOn;
    engine::AssetRef<ui::Sprite> ImageOff;
    engine::Ref<GeneralScr> _GeneralScr;
    /// The price label's colour at start.
    engine::Color StartColor;
    /// The hero and the player number; the panel assigns both on start.
    engine::Ref<engine::GameObject> HeroObj;
    std::int32_t HeroNumber = 1;
    /// Not used.
    engine::TemplateRef Particles;
    /// Picture and price per level, level 1 first.
    std::vector<engine::AssetRef<ui::Sprite>> BarricadesImages;
    std::vector<std::int32_t> BarricadesCosts{30, 45, 60};
    /// The level offered now (1-based).
    std::int32_t BarricadeLevel = 1;

    void Start() override;
    void Update() override;

    /// Buys the offered level; nothing when the player cannot pay it.
    void ClickButton();

    /// The panel this button sits on (its parent's), or nullptr.
    BarricadePanel* panel() const;

    static void Register(engine::Registry& r);

private:
    float& PlayerMoney(GeneralScr& general) const;
    void ShowPrice(std::int32_t price) const;

    engine::Ref<engine::Component> PlInter;
};

}  // namespace holdout
