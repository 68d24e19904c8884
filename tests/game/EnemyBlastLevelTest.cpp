// The bloater (zombie kind 8) of the shipped levels bursts with a blast that hurts the hero and
// the barricades in its reach; the engineer's blast upgrade leaves him a tenth of it.

#include "tests/game/LevelPlay.h"

#include "core/GeneralScr.h"
#include "core/HeroKind.h"
#include "core/Upgrade.h"
#include "defences/ItemScr.h"
#include "heroes/HeroScr.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

namespace {

using gametest::LevelPlay;

constexpr std::int32_t kEngineer = 2;  // the third hero of the choice

struct Burst {
    float heroLoss = 0;
    float nearItemLoss = 0;
    float farItemLoss = 0;
    bool zombieGone = false;
};

/// A Zombie8 walking up to the engineer from behind, a barricade behind the zombie in the blast's
/// reach, another far away.
Burst BurstAtTheEngineer(bool blastUpgrade) {
    LevelPlay level("Game_level", 1, 1, kEngineer);
    level.StopWaves();
    level.HoldFire();
    constexpr holdout::UpgradeCell armour = holdout::Upgrade::BlastArmour;
    level.general().HeroUpgrades[static_cast<std::size_t>(armour.row)][static_cast<std::size_t>(armour.column)] =
        blastUpgrade ? 1 : 0;
    holdout::HeroScr& hero = level.hero();
    EXPECT_EQ(hero.TypeOfHero, holdout::HeroKind::Engineer);
    const engine::Vector3 at = hero.transform().position();
    const float behind = hero.IsRight ? -1.0f : 1.0f;
    auto& nearItem = *level.Spawn("Barricade0", {at.x + behind * 160, at.y, 0}).GetComponent<holdout::ItemScr>();
    auto& farItem = *level.Spawn("Barricade0", {at.x + behind * 600, at.y, 0}).GetComponent<holdout::ItemScr>();
    const engine::Ref<engine::GameObject> zombie = &level.Spawn("Zombie8", {at.x + behind * 90, at.y, 0});
    level.game.Frames(2);
    const float heroBefore = hero.Hp;
    const float nearBefore = nearItem.Hp;
    const float farBefore = farItem.Hp;
    for (int tenth = 0; tenth < 100 && zombie; ++tenth) level.Seconds(0.1f);
    level.game.Frames(2);  // the burst's own moment
    return {heroBefore - hero.Hp, nearBefore - nearItem.Hp, farBefore - farItem.Hp, !zombie};
}

TEST(EnemyBlastLevel, TheBloatersBurstHurtsWhatIsInReachAndTheEngineerTakesATenth) {
    const Burst plain = BurstAtTheEngineer(false);
    ASSERT_TRUE(plain.zombieGone) << "the bloater burst at the hero";
    constexpr float kBite = 22;  // its own attack on the nearest target, the hero
    EXPECT_GT(plain.heroLoss, kBite + 5) << "the blast comes on top of the bite";
    EXPECT_GT(plain.nearItemLoss, 0) << "the barricade behind it is in reach";
    EXPECT_FLOAT_EQ(plain.farItemLoss, 0) << "one far away is not";

    const Burst upgraded = BurstAtTheEngineer(true);
    ASSERT_TRUE(upgraded.zombieGone);
    EXPECT_GT(upgraded.heroLoss, kBite) << "a tenth, at least one";
    EXPECT_LE(upgraded.heroLoss, kBite + 2);
    EXPECT_FLOAT_EQ(upgraded.nearItemLoss, plain.nearItemLoss) << "the upgrade spares only the engineer";
}

}  // namespace
