// The spells' devices from their shipped templates, placed in the first level as a spell places
// them, against a zombie of the level's own kinds.

#include "tests/game/GameFixture.h"

#include "defences/ElectricTowerScr.h"
#include "defences/MinaScr.h"
#include "defences/ShashkaScr.h"
#include "platform/engine/World.h"
#include "zombies/ZombieScr.h"

#include <gtest/gtest.h>

#include <string>

namespace devicestest {
namespace {

constexpr int kFps = 60;
/// Far to the right of the heroes, out of their sight: nobody else hurts the zombie there.
constexpr engine::Vector3 kField{2600, -230, 0};

struct FirstLevel {
    FirstLevel() : game("Game_level") { game.Frames(2); }

    engine::World& world() { return game.world(); }
    engine::GameObject& Place(const std::string& name, engine::Vector3 at) {
        return world().Instantiate(*world().templates().Get(name), at, {});
    }
    holdout::ZombieScr& Zombie(engine::Vector3 at) {
        return *Place("Zombie1", at).GetComponent<holdout::ZombieScr>();
    }
    /// Runs frames until an object of that name shows up; false when none does within `seconds`.
    bool Until(const std::string& name, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * kFps); ++i) {
            game.Frames(1);
            if (world().Find(name) != nullptr) return true;
        }
        return false;
    }

    gametest::GameFixture game;
};

TEST(DevicesInLevel, TheTowerZapsAZombieWithABolt) {
    FirstLevel level;
    auto* tower = level.Place("ElectricTower", kField).GetComponent<holdout::ElectricTowerScr>();
    ASSERT_NE(tower, nullptr);
    tower->LevelDmg = 3;
    holdout::ZombieScr& zombie = level.Zombie(kField + engine::Vector3{60, 0, 0});
    engine::Ref<holdout::ZombieScr> watch(&zombie);
    level.game.Frames(1);
    const float full = zombie.Hp;
    ASSERT_TRUE(level.Until("ElectricZap(Clone)", 0.6f));
    ASSERT_TRUE(watch);
    EXPECT_EQ(zombie.Hp, full - 3);
}

TEST(DevicesInLevel, TheMineBlowsUpUnderAZombie) {
    FirstLevel level;
    engine::Ref<engine::GameObject> mine(&level.Place("Mine", kField));
    ASSERT_NE(mine->GetComponent<holdout::MinaScr>(), nullptr);
    engine::Ref<holdout::ZombieScr> zombie(&level.Zombie(kField + engine::Vector3{30, 0, 0}));
    ASSERT_TRUE(level.Until("MineBlast(Clone)", 0.7f));
    EXPECT_FALSE(mine);
    level.game.Frames(2);
    EXPECT_FALSE(zombie) << "30 at the centre is more than a first-wave zombie has";
}

TEST(DevicesInLevel, TheDynamiteFliesLandsAndBlowsUpThreeTimes) {
    FirstLevel level;
    auto* stick = level.Place("Dynamite", kField).GetComponent<holdout::ShashkaScr>();
    ASSERT_NE(stick, nullptr);
    engine::Ref<engine::GameObject> keep(&stick->gameObject());
    // A blast shows for half a second and the next comes 0.7 s later: count their appearances.
    int blasts = 0;
    bool shown = false;
    for (int i = 0; i < 5 * kFps && keep; ++i) {
        level.game.Frames(1);
        const bool now = level.world().Find("DynamiteBlast(Clone)") != nullptr;
        if (now && !shown) ++blasts;
        shown = now;
    }
    EXPECT_FALSE(keep);
    EXPECT_EQ(blasts, 3);
}

TEST(DevicesInLevel, AMineLeftInALevelDoesNotBlowUpInTheNextScene) {
    FirstLevel level;
    level.Place("Mine", kField);
    level.game.Frames(1);
    level.world().LoadScene("Main_level");
    level.game.Frames(3);
    ASSERT_EQ(level.world().activeSceneName(), "Main_level");
    EXPECT_EQ(level.world().Find("MineBlast(Clone)"), nullptr);
}

}  // namespace
}  // namespace devicestest
