#pragma once

#include "tools/artgen/SpriteDrawing.h"

#include <vector>

namespace artgen {

/// Pictures of the upgrade shop: the upgrade icons "UpgradeArmour1", "UpgradeArmour2", "UpgradeSpeed",
/// "UpgradeQuickFire", "UpgradeSteady", "UpgradeAcidProof", "UpgradeIceProof", "UpgradeBlastProof",
/// "UpgradeRegen" (64 × 64); the badges laid on a spell icon to tell its upgrades apart, "BadgeRange",
/// "BadgePower", "BadgeTime", "BadgeMore", "BadgeAll", "BadgeLife", "BadgeCure" (32 × 32); and the bought mark
/// "IconCheck" (48 × 48).
class UpgradeArt {
public:
    static std::vector<SpriteDrawing> Build();
};

}  // namespace artgen
