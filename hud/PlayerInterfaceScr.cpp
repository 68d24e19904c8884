/*
 * Ties one player's panel to that player's hero. Start finds the hero, hands it to the panel's
 * buttons, spell bar and health bar, and copies its price tables; Update then follows the current
 * weapon and offers cartridges when the reserve is low. The hero is reached through HeroObj on
 * each use, so the panel goes idle once the hero is gone.
 */
#include "hud/PlayerInterfaceScr.h"

#include "core/GeneralScr.h"
#include "heroes/BuyBarricadeScr.h"
#include "heroes/HeroScr.h"
#include "hud/BuyAmmoBtScr.h"
#include "hud/BuyWeaponScr.h"
#include "hud/ChangeWeaponHeroScr.h"
#include "hud/HpInObjectScr.h"
#include "hud/HudWidgets.h"
#include "platform/engine/World.h"

#include <spdlog/spdlog.h>

#include <string>

namespace holdout {

void PlayerInterfaceScr::Start() {
    if (engine::GameObject* ammo = BuyAmmoObj.get()) {
        if (auto* button = ammo->GetComponent<BuyAmmoBtScr>()) button->HeroNumber = HeroNumber;
    }
    HeroObj = GeneralScr::HeroOf(world(), HudWidgets::PanelPlayer(HeroNumber));
    HeroScr* h = hero();
    if (h == nullptr) {
        // The player is not in this level: the panel has nothing to act on.
        gameObject().SetActive(false);
        return;
    }
    // These copies are taken once; later changes to the hero's tables do not reach the panel.
    AmmoCosts = h->AmmoCosts;
    AmmoCount = h->AmmoCount;
    WeaponsCost = h->WeaponsCost;
    h->AmmoBuyObj = BuyAmmoObj;
    HudWidgets::Show(BuyAmmoObj.get(), false);
    BindButtons(*h);
    ShowSpellBar(*h);
    ShowPurseMarkers();
    BindHealthBar(*h);
}

// The weapon buttons get the hero's controller, the barricade button its game object and the
// panel's number. Buttons missing from the panel are skipped.
void PlayerInterfaceScr::BindButtons(HeroScr& h) {
    if (engine::GameObject* cycle = ChangeWeaponObj.get()) {
        if (auto* button = cycle->GetComponent<ChangeWeaponHeroScr>()) button->_HeroScr = &h;
    }
    if (engine::GameObject* buy = BuyWeaponObj.get()) {
        if (auto* button = buy->GetComponent<BuyWeaponScr>()) button->_HeroScr = &h;
    }
    if (engine::GameObject* barricade = BuyBarricadeObj.get()) {
        if (auto* button = barricade->GetComponent<BuyBarricadeScr>()) {
            button->HeroObj = &h.gameObject();
            button->HeroNumber = HeroNumber;
        }
    }
}

// All bars are hidden first, so exactly the matching one can remain. TypeOfHero counts from 1:
// kind 2 shows child 1.
void PlayerInterfaceScr::ShowSpellBar(const HeroScr& h) {
    engine::GameObject* holder = HeroesSpells.get();
    if (holder == nullptr) return;
    for (engine::Transform* child : holder->transform().children()) child->gameObject().SetActive(false);
    HudWidgets::Show(HudWidgets::Child(holder, h.TypeOfHero - 1), true);
}

void PlayerInterfaceScr::ShowPurseMarkers() {
    for (std::size_t i = 0; i < PurseMarkers.size(); ++i) {
        // Marker 0 stands for player 3 and marker 1 for player 4. Both stay hidden unless this
        // panel maps to player 2.
        const auto player = static_cast<std::int32_t>(i + 3);
        HudWidgets::Show(PurseMarkers[i].get(), HudWidgets::PanelPlayer(HeroNumber) == 2 && GeneralScr::HeroOf(world(), player) != nullptr);
    }
}

// Bots get no bar here.
void PlayerInterfaceScr::BindHealthBar(HeroScr& h) {
    engine::GameObject* bar = HpBarObj.get();
    auto* binder = h.gameObject().GetComponent<HpInObjectScr>();
    if (bar == nullptr || binder == nullptr || h.IsBot) return;
    binder->HpObject = bar;
    binder->OwnEnable();
    // A hero whose Hp is not set yet, or is zero, starts with a full bar: Hp 0 with MaxHp 100 is
    // shown as 100.
    binder->InitHp(h.MaxHp, h.Hp > 0 ? h.Hp : h.MaxHp);
}

void PlayerInterfaceScr::Update() {
    HeroScr* h = hero();
    if (h == nullptr) return;
    CurWeaponIndex = h->Weapon;
    WatchReserve(*h);
}

// This only ever shows the button; hiding it again is not done here. BuyIndex is updated before
// the early return, so a button already showing still follows a weapon change.
void PlayerInterfaceScr::WatchReserve(const HeroScr& hero) {
    engine::GameObject* ammo = BuyAmmoObj.get();
    if (ammo == nullptr) return;
    if (auto* button = ammo->GetComponent<BuyAmmoBtScr>()) button->BuyIndex = CurWeaponIndex - 1;
    if (HudWidgets::Shown(ammo)) return;
    const auto reserve = Entry(hero.WeaponAmmo, CurWeaponIndex);
    const auto cap = Entry(hero.WeaponMaxAmmo, CurWeaponIndex);
    // The division drops the remainder: with a cap of 100 the limit is 33, so a reserve of 32
    // shows the button and 33 does not. A weapon outside either table shows nothing.
    if (reserve && cap && *reserve < *cap / 3) HudWidgets::Show(ammo, true);
}

HeroScr* PlayerInterfaceScr::hero() const {
    engine::GameObject* o = HeroObj.get();
    return o != nullptr ? o->GetComponent<HeroScr>() : nullptr;
}

// Weapons count from 1 and tables from 0: in a table of six, weapon 6 reads index 5, while 0 and 7
// give nullopt.
std::optional<std::int32_t> PlayerInterfaceScr::Entry(const IntArray& table, std::int32_t weapon) {
    if (weapon < 1 || static_cast<std::size_t>(weapon) > table.size()) return std::nullopt;
    return table[static_cast<std::size_t>(weapon - 1)];
}

// AmmoCosts, AmmoCount and WeaponsCost set through these fields last only until Start finds the
// hero.
void PlayerInterfaceScr::Register(engine::Registry& r) {
    r.Add<PlayerInterfaceScr>("PlayerInterfaceScr")
        .field("HeroNumber", &PlayerInterfaceScr::HeroNumber)
        .field("MaxWeapons", &PlayerInterfaceScr::MaxWeapons)
        .field("BuyBarricadeObj", &PlayerInterfaceScr::BuyBarricadeObj)
        .field("BuyWeaponObj", &PlayerInterfaceScr::BuyWeaponObj)
        .field("BuyAmmoObj", &PlayerInterfaceScr::BuyAmmoObj)
        .field("ChangeWeaponObj", &PlayerInterfaceScr::ChangeWeaponObj)
        .field("AcceptBuildObj", &PlayerInterfaceScr::AcceptBuildObj)
        .field("CancelBuildObj", &PlayerInterfaceScr::CancelBuildObj)
        .field("HeroesSpells", &PlayerInterfaceScr::HeroesSpells)
        .field("AmmoCosts", &PlayerInterfaceScr::AmmoCosts)
        .field("AmmoCount", &PlayerInterfaceScr::AmmoCount)
        .field("WeaponsCost", &PlayerInterfaceScr::WeaponsCost)
        .field("WeaponLevel", &PlayerInterfaceScr::WeaponLevel)
        .field("HeroObj", &PlayerInterfaceScr::HeroObj)
        .field("CurWeaponIndex", &PlayerInterfaceScr::CurWeaponIndex)
        .field("HpBarObj", &PlayerInterfaceScr::HpBarObj)
        .field("PurseMarkers", &PlayerInterfaceScr::PurseMarkers);
}

}  // namespace holdout
