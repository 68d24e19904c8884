/*
 * Waits two seconds in the main menu, then clicks play, showing that the click leads to level
 * selection and that GeneralObj is not duplicated.
 */
#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

TEST(MenuFlow, ThePlayButtonOfTheMainMenuLeadsToLevelSelection) {
    gametest::GameFixture g("Main_level");
    g.Frames(120);
    EXPECT_EQ(g.world().activeSceneName(), "Main_level");
    ASSERT_TRUE(g.Click("PlayBt"));
    g.Frames(2);
    EXPECT_EQ(g.world().activeSceneName(), "Levels_level");
    EXPECT_EQ(g.world().CountObjectsNamed("GeneralObj"), 1) << "the controller lives on, alone";
}
