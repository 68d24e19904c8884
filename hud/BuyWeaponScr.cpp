/*
 * Sells the weapons of a panel in rising order and passes each new one to the cycle button.
 * WeaponToShow is the weapon on offer, and the panel's WeaponLevel is the highest one owned; a
 * purchase moves both on. CheckImage draws the offer after each purchase, while Update tracks
 * whether the purse covers the price. Price and Purse report a missing panel, controller or entry
 * as empty, and the offer then counts as not affordable.
 */
#include "hud/BuyWeaponScr.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "heroes/HeroScr.h"
#include "hud/ChangeWeaponHeroScr.h"
#include "hud/HudWidgets.h"
#include "hud/PlayerInterfaceScr.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace holdout {

void BuyWeaponScr::Start() {
    PlInter = HudWidgets::ParentPanel(gameObject());
    _GeneralScr = HudWidgets::Controller(gameObject());
    engine::GameObject* label = HudWidgets::Child(&gameObject(), kPriceLabelChild);
    // Taken from the label itself, because Update paints over it and needs the original colour to
    // go back to.
    StartColor = HudWidgets::LabelColor(label);
    if (const PlayerInterfaceScr* panel = PlInter.get()) {
        if (auto second = PlayerInterfaceScr::Entry(panel->WeaponsCost, 2)) HudWidgets::SetLabel(label, std::to_string(*second));
    }
    Invoke("FirstCheck", 0.01f);
}

void BuyWeaponScr::FirstCheck() { CheckImage(); }

void BuyWeaponScr::CheckImage() {
    const PlayerInterfaceScr* panel = PlInter.get();
    if (panel == nullptr) return;
    engine::GameObject* self = &gameObject();
    // With MaxWeapons 5, buying weapon 5 moves the offer to 6 and leads here; the picture and the
    // locked button then stay, as Update returns once WeaponLevel reaches MaxWeapons.
    if (WeaponToShow > panel->MaxWeapons) {
        HudWidgets::Show(HudWidgets::Child(self, kPriceLabelChild), false);
        HudWidgets::Show(HudWidgets::Child(self, kDecorationChild), false);
        HudWidgets::Show(HudWidgets::Child(self, kAllBoughtMarkChild), true);
        HudWidgets::SetPicture(self, ImageOn);
        HudWidgets::SetClickable(self, false);
        return;
    }
    if (const HeroScr* hero = _HeroScr.get()) {
        const auto index = static_cast<std::size_t>(WeaponToShow - 1);
        if (WeaponToShow >= 1 && index < hero->WeaponSprites.size()) {
            HudWidgets::SetPicture(HudWidgets::Child(self, kWeaponPictureChild), hero->WeaponSprites[index]);
        }
    }
    if (auto price = Price()) HudWidgets::SetLabel(HudWidgets::Child(self, kPriceLabelChild), HudWidgets::Price(*price));
}

void BuyWeaponScr::Update() {
    const PlayerInterfaceScr* panel = PlInter.get();
    if (panel == nullptr || panel->WeaponLevel >= panel->MaxWeapons) return;
    const float* money = Purse();
    const auto price = Price();
    const bool affordable = money != nullptr && price && *price <= *money;
    engine::GameObject* self = &gameObject();
    HudWidgets::SetLabelColor(HudWidgets::Child(self, kPriceLabelChild), affordable ? StartColor : HudWidgets::kUnaffordable);
    HudWidgets::SetPicture(self, affordable ? ImageOn : ImageOff);
    HudWidgets::SetClickable(self, affordable);
}

void BuyWeaponScr::ClickButton() {
    PlayerInterfaceScr* panel = PlInter.get();
    float* money = Purse();
    const auto price = Price();
    if (panel == nullptr || money == nullptr || !price || *price > *money || WeaponToShow > panel->MaxWeapons) return;
    *money -= *price;
    // Raised after the charge, so the money went for the present offer while CheckImage below
    // draws the next one.
    ++WeaponToShow;
    HudWidgets::Burst(gameObject(), Particles);
    CheckImage();
    // Raised before the cycle button is clicked, since that button goes back to weapon 1 for
    // anything above WeaponLevel.
    panel->WeaponLevel = std::min(panel->WeaponLevel + 1, panel->MaxWeapons);
    if (engine::GameObject* cycleObj = panel->ChangeWeaponObj.get()) {
        if (auto* cycle = cycleObj->GetComponent<ChangeWeaponHeroScr>()) {
            // The click adds 1 first: after buying weapon 2, WeaponVal is set to 1 and the click
            // makes it 2. If the hero is dead or reloading, the value stays at 1 and a later click
            // reaches the new weapon.
            cycle->WeaponVal = panel->WeaponLevel - 1;
            cycle->ClickButton();
        }
    }
    HudWidgets::Cue(_GeneralScr.get(), Cue::Coin);
}

std::optional<float> BuyWeaponScr::Price() const {
    const PlayerInterfaceScr* panel = PlInter.get();
    if (panel == nullptr) return std::nullopt;
    const auto price = PlayerInterfaceScr::Entry(panel->WeaponsCost, WeaponToShow);
    if (!price) return std::nullopt;
    return static_cast<float>(*price);
}

float* BuyWeaponScr::Purse() const {
    GeneralScr* general = _GeneralScr.get();
    const PlayerInterfaceScr* panel = PlInter.get();
    if (general == nullptr || panel == nullptr) return nullptr;
    // Points at the purse itself, not a copy, so subtracting through it charges the player.
    return &HudWidgets::Purse(*general, panel->HeroNumber);
}

void BuyWeaponScr::Register(engine::Registry& r) {
    r.Add<BuyWeaponScr>("BuyWeaponScr")
        .field("PlInter", &BuyWeaponScr::PlInter)
        .field("_HeroScr", &BuyWeaponScr::_HeroScr)
        .field("ImageOn", &BuyWeaponScr::ImageOn)
        .field("ImageOff", &BuyWeaponScr::ImageOff)
        .field("_GeneralScr", &BuyWeaponScr::_GeneralScr)
        .field("Particles", &BuyWeaponScr::Particles)
        .field("StartColor", &BuyWeaponScr::StartColor)
        .field("WeaponToShow", &BuyWeaponScr::WeaponToShow)
        .method("FirstCheck", &BuyWeaponScr::FirstCheck)
        .method("CheckImage", &BuyWeaponScr::CheckImage)
        .method("ClickButton", &BuyWeaponScr::ClickButton);
}

}  // namespace holdout
