#pragma once

#include <cstdint>

namespace holdout {

class GeneralScr;
class HitTarget;

/// The upgrade rules of hurting a hero that zombies, their projectiles and their blasts share.
class HitRules {
public:
    /// Frames of freezing or acid one hit gives.
    static constexpr std::int32_t kEffectFrames = 400;

    /// Whether upgrade cell [row][column] of the general controller's table is bought (= 1);
    /// false for a missing controller or cell.
    static bool Upgrade(const GeneralScr* general, std::int32_t row, std::int32_t column);
    /// `damage` after the armour of the hero's kind: x 0.8 with upgrade 0, then x 0.7 with upgrade 1.
    static float Armoured(const GeneralScr* general, const HitTarget& hero, float damage);
    /// Hero kind 2 with its upgrade 6 does not freeze; hero kind 1 with its upgrade 6 resists acid.
    static bool ResistsIce(const GeneralScr* general, const HitTarget& hero);
    static bool ResistsAcid(const GeneralScr* general, const HitTarget& hero);
};

}  // namespace holdout
