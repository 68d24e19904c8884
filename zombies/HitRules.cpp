#include "zombies/HitRules.h"

#include "core/GeneralScr.h"
#include "core/HitTarget.h"

namespace holdout {

bool HitRules::Upgrade(const GeneralScr* general, std::int32_t row, std::int32_t column) {
    if (general == nullptr || row < 0 || column < 0) return false;
    const auto& table = general->HeroUpgrades;
    if (static_cast<std::size_t>(row) >= table.size()) return false;
    const auto& cells = table[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() && cells[static_cast<std::size_t>(column)] == 1;
}

float HitRules::Armoured(const GeneralScr* general, const HitTarget& hero, float damage) {
    const std::int32_t row = hero.HeroKind() - 1;
    const float a = Upgrade(general, row, 0) ? 0.8f : 1.0f;
    const float b = Upgrade(general, row, 1) ? 0.7f : 1.0f;
    return damage * a * b;
}

bool HitRules::ResistsIce(const GeneralScr* general, const HitTarget& hero) {
    return hero.HeroKind() == 2 && Upgrade(general, 1, 6);
}

bool HitRules::ResistsAcid(const GeneralScr* general, const HitTarget& hero) {
    return hero.HeroKind() == 1 && Upgrade(general, 0, 6);
}

}  // namespace holdout
