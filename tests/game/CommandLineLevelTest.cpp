// A level started from the command line (--scene) counts as the level it is: its place in the
// level list sets the level index, which the outcome windows show and a defeat pays by.

#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "heroes/HeroScr.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "toolkit/UniScrs.h"
#include "waves/GameManagerScr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CommandLineLevel, TheLevelIndexFollowsTheSceneStarted) {
    const std::string scenes[] = {"Game_level", "Game_level2", "Game_level3", "Game_level4"};
    for (std::int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(scenes[i]);
        gametest::GameFixture g(scenes[i]);
        ASSERT_EQ(g.world().activeSceneName(), scenes[i]);
        EXPECT_EQ(holdout::GeneralScr::Of(g.world())->LevelIndex, i);
    }
}

TEST(CommandLineLevel, ADefeatInTheThirdLevelReadsAsTheThird) {
    gametest::GameFixture g("Game_level3");
    // Past the countdown, in which the fallen get up again.
    holdout::GameManagerScr* director = holdout::GameManagerScr::Of(g.world());
    ASSERT_NE(director, nullptr);
    for (int second = 0; second < 30 && director->TimeToWave > 0; ++second) g.Frames(60);
    ASSERT_LE(director->TimeToWave, 0);
    for (engine::GameObject* h : g.world().FindGameObjectsWithTag("Heroes")) {
        if (auto* hero = h->GetComponent<holdout::HeroScr>()) hero->isDie = true;
    }
    g.Frames(120);
    engine::GameObject* window = g.world().Find("FailedObj(Clone)");
    ASSERT_NE(window, nullptr) << "the defeat window";
    engine::GameObject* level = holdout::UniScrs::FindObject(*window, "LevelTx");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetComponent<ui::Text>()->text, "= 3");
}

}  // namespace
