// A barricade in a shipped level holds the zombie that walks into it until the zombie breaks it.

#include "tests/game/LevelPlay.h"

#include "core/GeneralScr.h"
#include "heroes/HeroScr.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "zombies/ZombieScr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using gametest::LevelPlay;

TEST(BarricadeHold, AZombie1IsStoppedUntilItBreaksTheBarricade) {
    for (const std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LevelPlay level("Game_level", seed);
        // Only the one zombie of the test, and nobody shooting at it.
        level.StopWaves();
        level.HoldFire();
        // Clear of the level's own barricades, one of which stands right of the usual spot.
        for (engine::GameObject* h : level.world().FindGameObjectsWithTag("Heroes")) h->transform().setPosition({500, -230, 0});
        level.general().Money = 35;
        level.Tap("Shop1");
        level.Tap("BuyBarricade1");
        level.Tap("AcceptBuild1");
        const engine::Ref<engine::GameObject> barricade = level.world().Find("Barricade0(Clone)");
        ASSERT_NE(barricade, nullptr);
        const engine::Vector3 at = barricade->transform().position();
        ASSERT_GT(at.x, 500) << "built ahead of the hero";

        const engine::Ref<engine::GameObject> zombie = &level.Spawn("Zombie1", {at.x + 180, at.y, 0});
        level.game.Frames(1);
        zombie->GetComponent<holdout::ZombieScr>()->Hp = 1e6f;
        const float face = at.x + 40;  // the barricade's right side
        float closest = 1e9f;
        int tenths = 0;
        for (; tenths < 1200 && barricade; ++tenths) {
            level.Seconds(0.1f);
            ASSERT_TRUE(zombie);
            closest = std::min(closest, zombie->transform().position().x);
        }
        EXPECT_GT(closest, face) << "the zombie never got past while the barricade stood";
        ASSERT_FALSE(barricade) << "the zombie wore it down within two minutes";
        EXPECT_GT(tenths, 100) << "a barricade of 70 lasts a while against one Zombie1";
        level.Seconds(3);
        ASSERT_TRUE(zombie);
        EXPECT_LT(zombie->transform().position().x, face) << "and walks on once it is down";
    }
}

}  // namespace
