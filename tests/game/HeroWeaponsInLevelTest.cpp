// The hero's weapons in a shipped level: a pause spends no cartridge, an emptied weapon falls back
// to the sidearm, and the cartridge button prices and fills the weapon in the hero's hands.

#include "tests/game/LevelPlay.h"

#include "core/GeneralScr.h"
#include "heroes/BoxScr.h"
#include "heroes/HeroScr.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gametest::LevelPlay;

std::int32_t Cartridges(const holdout::HeroScr& hero, int weapon) {
    const auto i = static_cast<std::size_t>(weapon - 1);
    return hero.WeaponClipAmmo[i] + hero.WeaponAmmo[i];
}

int Bullets(engine::World& world) { return world.CountObjectsNamed("Bullet(Clone)"); }

/// Game_level with the hero holding weapon 2 and a Zombie3 400 units ahead of it.
struct ArmedLevel : LevelPlay {
    ArmedLevel() : LevelPlay("Game_level") {
        holdout::HeroScr& h = hero();
        h.Weapon = 2;
        h.ChangeWeapon();
        const engine::Vector3 at = h.transform().position();
        Spawn("Zombie3", {at.x + (h.IsRight ? 400.0f : -400.0f), at.y, 0});
        game.Frames(2);
    }
};

TEST(HeroWeaponsInLevel, APauseSpendsNoCartridgeAndFiresNothing) {
    ArmedLevel level;
    holdout::HeroScr& hero = level.hero();
    level.general().Pause();
    level.game.Frames(2);
    ASSERT_TRUE(level.general().isPaused);
    const std::int32_t before = Cartridges(hero, 2);
    ASSERT_GT(before, 150);
    level.Seconds(30);
    EXPECT_EQ(Cartridges(hero, 2), before);
    EXPECT_EQ(Bullets(level.world()), 0);
    EXPECT_EQ(hero.Weapon, 2);

    level.world().Destroy(level.world().Find("WindowPauseObj(Clone)"));
    level.Seconds(1);
    ASSERT_FALSE(level.general().isPaused);
    EXPECT_LT(Cartridges(hero, 2), before) << "firing again once the game goes on";
}

TEST(HeroWeaponsInLevel, AWeaponWithNothingLeftFallsBackToTheSidearmAndFires) {
    ArmedLevel level;
    holdout::HeroScr& hero = level.hero();
    // What a pause used to leave: weapon 2 still in the hands, clip and reserve empty.
    hero.WeaponClipAmmo[1] = 0;
    hero.WeaponAmmo[1] = 0;
    level.Seconds(2);
    EXPECT_EQ(hero.Weapon, 1);
    EXPECT_GT(Bullets(level.world()), 0) << "the sidearm shoots at the zombie ahead";
}

TEST(HeroWeaponsInLevel, CartridgesAfterABoxChangedTheWeaponCostThatWeaponsPrice) {
    LevelPlay level("Game_level");
    holdout::HeroScr& hero = level.hero();
    ASSERT_EQ(hero.Weapon, 1);
    level.general().Money = 100;
    engine::GameObject& box = level.Spawn("Box4", hero.transform().position());
    box.GetComponent<holdout::BoxScr>()->IsFalled = true;  // landed at the hero's feet
    level.game.Frames(2);
    ASSERT_EQ(hero.Weapon, 2) << "the box handed over weapon 2";
    hero.WeaponAmmo[1] = 20;
    level.game.Frames(2);

    const float price = static_cast<float>(hero.AmmoCosts[1]);
    const std::int32_t load = hero.AmmoCount[1];
    ASSERT_GT(price, 0);
    for (int press = 0; press < 5; ++press) level.Tap("BuyAmmo1");
    EXPECT_EQ(hero.WeaponAmmo[1], hero.WeaponMaxAmmo[1]);
    const int paid = (hero.WeaponMaxAmmo[1] - 20 + load - 1) / load;  // the loads it took to fill up
    EXPECT_FLOAT_EQ(level.general().Money, 100 - price * static_cast<float>(paid));
}

}  // namespace
