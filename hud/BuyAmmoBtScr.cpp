/*
 * Keeps a purchase button in step with the hero's weapon and the player's purse, and carries out
 * the purchase. Each check first lets FollowHeroWeapon set BuyIndex and Cost, then CanBuy judges
 * by those two, so the order of the calls matters. The hero and the controller are held as
 * objects, and their components are looked up at each use. The price and load tables come from the
 * panel when there is one, otherwise from the hero.
 */
#include "hud/BuyAmmoBtScr.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "heroes/HeroScr.h"
#include "hud/HudWidgets.h"
#include "hud/PlayerInterfaceScr.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace holdout {

namespace {

/// Whether `index` is a valid slot of both of the hero's reserve tables.
bool HasSlot(const HeroScr& hero, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < hero.WeaponAmmo.size() &&
           static_cast<std::size_t>(index) < hero.WeaponMaxAmmo.size();
}

}  // namespace

void BuyAmmoBtScr::Start() {
    PlInter = HudWidgets::ParentPanel(gameObject());
    StartColor.a = 1;
    HudWidgets::SetLabel(HudWidgets::Child(&gameObject(), kPriceLabelChild), HudWidgets::Price(Cost));
    General = GeneralScr::ObjectOf(world());
    // Both references must be set before the first CheckMoney, since CanBuy answers false without
    // a hero or controller.
    CheckHero();
    CheckMoney();
    // A second lookup one second later covers the case of a hero object that cannot be found yet
    // at start.
    Invoke("CheckHero", 1);
    InvokeRepeating("CheckMoney", 1, 1);
}

void BuyAmmoBtScr::CheckHero() { Hero = GeneralScr::HeroOf(world(), HudWidgets::PanelPlayer(HeroNumber)); }

void BuyAmmoBtScr::Update() { CheckMoney(); }

void BuyAmmoBtScr::CheckMoney() {
    FollowHeroWeapon();
    engine::GameObject* self = &gameObject();
    engine::GameObject* label = HudWidgets::Child(self, kPriceLabelChild);
    HudWidgets::SetLabel(label, HudWidgets::Price(Cost));
    const bool possible = CanBuy();
    HudWidgets::SetClickable(self, possible);
    HudWidgets::SetLabelColor(label, possible ? StartColor : HudWidgets::kUnaffordable);
    HudWidgets::SetPicture(self, possible ? ImageOn : ImageOff);
    const HeroScr* h = hero();
    // Hiding is one-way here: a full reserve hides the button, and CheckMoney does not show it
    // again when room appears.
    if (h != nullptr && HasSlot(*h, BuyIndex) && h->WeaponAmmo[static_cast<std::size_t>(BuyIndex)] >=
                                                    h->WeaponMaxAmmo[static_cast<std::size_t>(BuyIndex)]) {
        HudWidgets::Show(self, false);
    }
}

void BuyAmmoBtScr::ClickBuy() {
    // The button is switched off when the purchase is impossible; a click that slips through
    // (a shortcut in the same frame) must not take money for nothing.
    FollowHeroWeapon();
    if (!CanBuy()) return;
    // CanBuy has just confirmed the hero, the controller and the slot, so the pointers and index
    // below need no check of their own.
    HeroScr* h = hero();
    const auto quantity = PlayerInterfaceScr::Entry(PlInter ? PlInter->AmmoCount : h->AmmoCount, h->Weapon);
    HudWidgets::Burst(gameObject(), Particles);
    HudWidgets::Purse(*general(), HeroNumber) -= Cost;
    h->WeaponAmmo[static_cast<std::size_t>(BuyIndex)] += quantity.value_or(0);
    // Every reserve is cut to its maximum, not just the one bought: 25 cartridges plus a load of
    // 10 with a maximum of 30 end at 30.
    for (std::size_t i = 0; i < h->WeaponAmmo.size() && i < h->WeaponMaxAmmo.size(); ++i) {
        h->WeaponAmmo[i] = std::min(h->WeaponAmmo[i], h->WeaponMaxAmmo[i]);
    }
    h->CheckWeaponImageObj();
    HudWidgets::Cue(general(), Cue::Coin);
}

void BuyAmmoBtScr::FollowHeroWeapon() {
    // Price and refill always concern the weapon in the hero's hands, whatever the cycle button
    // shows (a supply box changes the weapon behind its back).
    const HeroScr* h = hero();
    if (h == nullptr) return;
    // Weapons count from 1 and the reserve tables from 0: weapon 3 uses slot 2.
    BuyIndex = h->Weapon - 1;
    const PlayerInterfaceScr* panel = PlInter.get();
    // Without a price entry for the weapon, Cost keeps its former value.
    if (auto price = PlayerInterfaceScr::Entry(panel != nullptr ? panel->AmmoCosts : h->AmmoCosts, h->Weapon)) {
        Cost = static_cast<float>(*price);
    }
}

bool BuyAmmoBtScr::CanBuy() const {
    const HeroScr* h = hero();
    GeneralScr* g = general();
    if (h == nullptr || g == nullptr || !HasSlot(*h, BuyIndex)) return false;
    const auto slot = static_cast<std::size_t>(BuyIndex);
    // A purse exactly equal to Cost is enough, but the reserve must be strictly below its maximum.
    return HudWidgets::Purse(*g, HeroNumber) >= Cost && h->WeaponAmmo[slot] < h->WeaponMaxAmmo[slot];
}

HeroScr* BuyAmmoBtScr::hero() const {
    engine::GameObject* o = Hero.get();
    return o != nullptr ? o->GetComponent<HeroScr>() : nullptr;
}

GeneralScr* BuyAmmoBtScr::general() const {
    engine::GameObject* o = General.get();
    return o != nullptr ? o->GetComponent<GeneralScr>() : nullptr;
}

void BuyAmmoBtScr::Register(engine::Registry& r) {
    r.Add<BuyAmmoBtScr>("BuyAmmoBtScr")
        .field("Cost", &BuyAmmoBtScr::Cost)
        .field("BuyIndex", &BuyAmmoBtScr::BuyIndex)
        .field("AmmoToBuy", &BuyAmmoBtScr::AmmoToBuy)
        .field("StartColor", &BuyAmmoBtScr::StartColor)
        .field("Particles", &BuyAmmoBtScr::Particles)
        .field("General", &BuyAmmoBtScr::General)
        .field("Hero", &BuyAmmoBtScr::Hero)
        .field("HeroNumber", &BuyAmmoBtScr::HeroNumber)
        .field("ImageOn", &BuyAmmoBtScr::ImageOn)
        .field("ImageOff", &BuyAmmoBtScr::ImageOff)
        .field("PlInter", &BuyAmmoBtScr::PlInter)
        .method("CheckHero", &BuyAmmoBtScr::CheckHero)
        .method("CheckMoney", &BuyAmmoBtScr::CheckMoney)
        .method("ClickBuy", &BuyAmmoBtScr::ClickBuy)
        .method("CheckIfBuyed", &BuyAmmoBtScr::CheckIfBuyed);
}

}  // namespace holdout
