/*
 * Works out what a hero's bought upgrades take off a hit; a missing controller counts as nothing
 * bought, so damage passes unchanged and nothing is resisted.
 */
#include "zombies/HitRules.h"

#include "core/GeneralScr.h"
#include "core/HeroKind.h"
#include "core/HitTarget.h"

namespace holdout {

bool HitRules::Bought(const GeneralScr* general, UpgradeCell cell) {
    return general != nullptr && cell.BoughtIn(general->HeroUpgrades);
}

float HitRules::Armoured(const GeneralScr* general, const HitTarget& hero, float damage) {
    // The factors multiply, so a damage of 100 becomes 80, 70 or, with both armours, 56.
    const float a = Bought(general, Upgrade::Of(hero.HeroKind(), Upgrade::LightArmour)) ? 0.8f : 1.0f;
    const float b = Bought(general, Upgrade::Of(hero.HeroKind(), Upgrade::HeavyArmour)) ? 0.7f : 1.0f;
    return damage * a * b;
}

bool HitRules::ResistsIce(const GeneralScr* general, const HitTarget& hero) {
    return hero.HeroKind() == HeroKind::Medic && Bought(general, Upgrade::WarmCoat);
}

bool HitRules::ResistsAcid(const GeneralScr* general, const HitTarget& hero) {
    return hero.HeroKind() == HeroKind::Soldier && Bought(general, Upgrade::AcidProofSuit);
}

}  // namespace holdout
