// The presentation effects of the shipped levels: blood stays on the ground, the zombies' skeletons are
// advanced by the level's optimiser.

#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "effects/PaintTest.h"
#include "effects/SpineOptimize.h"
#include "platform/engine/World.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "waves/GameManagerScr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts painted texels by the fourth of every four pixel values, starting at index 3: a tile of
// two texels is read at 3 and 7. Any value but 0 adds one, however faint the stain. Missing tiles
// add nothing.
int PaintedTexels(const holdout::PaintTest& painter) {
    int n = 0;
    for (std::int32_t i = 0; i < painter.TileX; ++i) {
        for (std::int32_t j = 0; j < painter.TileY; ++j) {
            const ui::Sprite* tile = painter.Tile(i, j);
            if (tile == nullptr) continue;
            for (std::size_t k = 3; k < tile->pixels().size(); k += 4) n += tile->pixels()[k] != 0;
        }
    }
    return n;
}

// Each scene gets a new game, so kills and stains start from zero every time.
TEST(LevelEffects, EveryLevelKeepsItsBloodAndHandsItsZombieSkeletonsToTheOptimiser) {
    for (const std::string scene : {"Game_level", "Game_level2", "Game_level3", "Game_level4"}) {
        SCOPED_TRACE(scene);
        gametest::GameFixture g("Main_level");
        g.Frames(1);
        auto* general = g.world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>();
        general->PlayersCount = 2;
        g.world().LoadScene(scene);
        g.Frames(2);
        engine::GameObject* floor = g.world().Find("BloodFloor");
        ASSERT_NE(floor, nullptr);
        const auto* painter = floor->GetComponent<holdout::PaintTest>();
        ASSERT_NE(painter, nullptr);
        ASSERT_NE(painter->Tile(0, 0), nullptr) << "the ground is cut into tiles";
        // The clean start matters: it ties the stains counted later to the fighting in between.
        EXPECT_EQ(PaintedTexels(*painter), 0);
        const auto* optimiser = g.world().Find("SpineOptimizerObj")->GetComponent<holdout::SpineOptimize>();
        ASSERT_NE(optimiser, nullptr);

        auto* director = g.world().Find("GameManager")->GetComponent<holdout::GameManagerScr>();
        // Plays in steps of one second and stops at three kills, or after 90 seconds. The
        // assertion that follows tells a timeout from success.
        for (int second = 0; second < 90 && director->KilledZombies < 3; ++second) g.Frames(60);
        ASSERT_GE(director->KilledZombies, 3);
        g.Frames(60);
        EXPECT_GT(PaintedTexels(*painter), 100) << "the hits left stains";

        const auto zombies = g.world().FindGameObjectsWithTag("Zombies");
        ASSERT_FALSE(zombies.empty());
        for (engine::GameObject* z : zombies) {
            // With manualUpdate set, a skeleton waits for the optimiser to advance it; one without
            // the flag was never handed over.
            EXPECT_TRUE(z->GetComponent<skeleton::SkeletonAnimation>()->manualUpdate) << z->name();
        }
        // At least and not equal, because the list also holds corpses, which the tag search does
        // not count.
        EXPECT_GE(optimiser->components.size(), zombies.size()) << "zombies and their corpses";
    }
}

}  // namespace
