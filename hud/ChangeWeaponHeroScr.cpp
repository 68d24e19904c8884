/*
 * Steps the hero through the owned weapons, one per click, and returns to weapon 1 after the last.
 * BuyWeaponScr uses the same ClickButton to hand over a new weapon.
 */
#include "hud/ChangeWeaponHeroScr.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "heroes/HeroScr.h"
#include "hud/HudWidgets.h"
#include "hud/PlayerInterfaceScr.h"
#include "platform/engine/World.h"

namespace holdout {

void ChangeWeaponHeroScr::Start() {
    PlInter = HudWidgets::ParentPanel(gameObject());
    _GeneralScr = HudWidgets::Controller(gameObject());
}

void ChangeWeaponHeroScr::ClickButton() {
    HeroScr* hero = _HeroScr.get();
    if (hero != nullptr && !hero->isDie && !hero->Reloading) {
        const PlayerInterfaceScr* panel = PlInter.get();
        const std::int32_t maxWeapons = panel != nullptr ? panel->MaxWeapons : HeroScr::kWeapons;
        // Without a panel the player counts as owning one weapon, so each click selects weapon 1.
        const std::int32_t owned = panel != nullptr ? panel->WeaponLevel : 1;
        ++WeaponVal;
        // With 3 weapons owned, clicks give 1, 2, 3 and then 1 again.
        if (WeaponVal > maxWeapons || WeaponVal > owned || WeaponVal < 1) WeaponVal = 1;
        hero->Weapon = WeaponVal;
        hero->ChangeWeapon();
    }
    // Requested even when a dead or reloading hero left the weapon unchanged.
    HudWidgets::Cue(_GeneralScr.get(), Cue::Click);
}

void ChangeWeaponHeroScr::Register(engine::Registry& r) {
    r.Add<ChangeWeaponHeroScr>("ChangeWeaponHeroScr")
        .field("PlInter", &ChangeWeaponHeroScr::PlInter)
        .field("_HeroScr", &ChangeWeaponHeroScr::_HeroScr)
        .field("_GeneralScr", &ChangeWeaponHeroScr::_GeneralScr)
        .field("WeaponVal", &ChangeWeaponHeroScr::WeaponVal)
        .method("ClickButton", &ChangeWeaponHeroScr::ClickButton);
}

}  // namespace holdout
