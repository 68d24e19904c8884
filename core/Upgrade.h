#pragma once

#include "core/HeroKind.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace holdout {

/// One cell of the controller's HeroUpgrades table: the row of a hero kind and the column of
/// one upgrade of the shop.
struct UpgradeCell {
    std::int32_t row;
    std::int32_t column;

    /// True when the cell is 1 (bought); a cell outside the table reads as not bought.
    bool BoughtIn(const std::vector<std::vector<std::int32_t>>& table) const {
        if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= table.size()) return false;
        const auto& cells = table[static_cast<std::size_t>(row)];
        return static_cast<std::size_t>(column) < cells.size() && cells[static_cast<std::size_t>(column)] == 1;
    }
};

/// The upgrades the shop sells, by what they do.
namespace Upgrade {

// Columns every hero kind buys for itself; a hero reads them in its own row.
inline constexpr std::int32_t LightArmour = 0;     ///< damage from zombies and their spit x 0.8
inline constexpr std::int32_t HeavyArmour = 1;     ///< and x 0.7 more
inline constexpr std::int32_t FasterMove = 2;      ///< "fast legs": walking x 1.5
inline constexpr std::int32_t QuickTrigger = 3;    ///< a held fire button repeats after half the interval
inline constexpr std::int32_t CrowdNoSlowdown = 4; ///< "iron will": zombies close by do not slow the hero

/// The cell of `column` in the row of hero kind `kind`.
constexpr UpgradeCell Of(std::int32_t kind, std::int32_t column) { return {kind - 1, column}; }

// The soldier's own upgrades: acid and the tower and dynamite spells.
inline constexpr UpgradeCell AcidProofSuit = Of(HeroKind::Soldier, 6);
inline constexpr UpgradeCell TowerRange = Of(HeroKind::Soldier, 7);
inline constexpr UpgradeCell TowerDamage = Of(HeroKind::Soldier, 8);
inline constexpr UpgradeCell TowerEndurance = Of(HeroKind::Soldier, 9);
inline constexpr UpgradeCell MoreDynamite = Of(HeroKind::Soldier, 10);
inline constexpr UpgradeCell QuickFuse = Of(HeroKind::Soldier, 11);

// The medic's: ice, the heal and the mine spells.
inline constexpr UpgradeCell WarmCoat = Of(HeroKind::Medic, 6);
inline constexpr UpgradeCell HealAll = Of(HeroKind::Medic, 7);
inline constexpr UpgradeCell StrongHeal = Of(HeroKind::Medic, 8);
inline constexpr UpgradeCell HealCures = Of(HeroKind::Medic, 9);
inline constexpr UpgradeCell HeavyMines = Of(HeroKind::Medic, 10);
inline constexpr UpgradeCell WideMines = Of(HeroKind::Medic, 11);

// The engineer's: the ammunition and bot spells, and blasts.
inline constexpr UpgradeCell DoubleSupply = Of(HeroKind::Engineer, 6);
inline constexpr UpgradeCell SupplyForAll = Of(HeroKind::Engineer, 7);
inline constexpr UpgradeCell DurableBot = Of(HeroKind::Engineer, 8);
inline constexpr UpgradeCell ArmedBot = Of(HeroKind::Engineer, 9);
inline constexpr UpgradeCell SpareBot = Of(HeroKind::Engineer, 10);
inline constexpr UpgradeCell BlastArmour = Of(HeroKind::Engineer, 11);

// The commando's: the blast and shield spells, and healing himself.
inline constexpr UpgradeCell MightyBlast = Of(HeroKind::Commando, 6);
inline constexpr UpgradeCell QuickBlast = Of(HeroKind::Commando, 7);
inline constexpr UpgradeCell WideBlast = Of(HeroKind::Commando, 8);
inline constexpr UpgradeCell QuickShield = Of(HeroKind::Commando, 9);
inline constexpr UpgradeCell LongShield = Of(HeroKind::Commando, 10);
inline constexpr UpgradeCell Regeneration = Of(HeroKind::Commando, 11);

}  // namespace Upgrade

}  // namespace holdout
