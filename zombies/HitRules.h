#pragma once

#include "core/Upgrade.h"

#include <cstdint>

namespace holdout {

class GeneralScr;
class HitTarget;

/// The upgrade rules of hurting a hero that zombies, their projectiles and their blasts share.
class HitRules {
public:
    /// Frames of freezing or acid one hit gives.
    static constexpr std::int32_t kEffectFrames = 400;

    /// Whether a cell of the general controller's upgrade table is bought (= 1);
    /// false for a missing controller or cell.
    static bool Bought(const GeneralScr* general, UpgradeCell cell);
    /// `damage` after the armour of the hero's kind: x 0.8 with light armour, then x 0.7 with heavy armour.
    static float Armoured(const GeneralScr* general, const HitTarget& hero, float damage);
    /// A medic in a warm coat does not freeze; a soldier in an acid-proof suit resists acid.
    static bool ResistsIce(const GeneralScr* general, const HitTarget& hero);
    static bool ResistsAcid(const GeneralScr* general, const HitTarget& hero);
};

}  // namespace holdout
