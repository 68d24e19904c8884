/*
 * Checks that the Pause button opens one window, closes it when tapped again, and does nothing
 * while an outcome window is up. PausedLevel enters a scene with one player and attaches scripted
 * keys once it runs; TapPause then drives the game, and the window count shows the result.
 */
#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct PausedLevel {
    explicit PausedLevel(const std::string& scene) : game("Main_level") {
        game.Frames(1);
        general().PlayersCount = 1;
        game.world().LoadScene(scene);
        game.Frames(3);
        game.world().service<input::InputSystem>()->AddSource(keys);
    }
    holdout::GeneralScr& general() { return *game.world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>(); }
    // A count and not a yes or no, so that stacked windows are noticed.
    int windows() { return game.world().CountObjectsNamed("WindowPauseObj(Clone)"); }
    void TapPause() {
        keys->TapButton("Pause");
        game.Frames(2);
    }
    gametest::GameFixture game;
    std::shared_ptr<input::ScriptedInput> keys = std::make_shared<input::ScriptedInput>();
};

TEST(PauseKey, OpensThePauseWindowInEveryLevelAndContinuesFromIt) {
    for (const std::string scene : {"Game_level", "Game_level2", "Game_level3", "Game_level4"}) {
        SCOPED_TRACE(scene);
        PausedLevel level(scene);
        ASSERT_EQ(level.windows(), 0);
        level.TapPause();
        EXPECT_EQ(level.windows(), 1) << "Escape or Start pauses as the pause button does";
        EXPECT_TRUE(level.general().isPaused);
        level.TapPause();
        EXPECT_EQ(level.windows(), 0) << "the same key continues";
        EXPECT_FALSE(level.general().isPaused);
    }
}

TEST(PauseKey, ASecondPauseStacksNoSecondWindow) {
    PausedLevel level("Game_level");
    ASSERT_TRUE(level.game.Click("PauseBt"));
    // Called before any frame runs, so the click's effects have had no frame to settle.
    level.general().Pause();  // the key, had it landed in the same frame
    level.game.Frames(2);
    EXPECT_EQ(level.windows(), 1);
    level.TapPause();
    EXPECT_EQ(level.windows(), 0);
}

TEST(PauseKey, OpensNothingOverTheOutcomeWindow) {
    PausedLevel level("Game_level");
    // A bare object with the outcome window's name is enough, so the level need not be lost first.
    level.game.world().CreateObject("FailedObj(Clone)");
    level.TapPause();
    EXPECT_EQ(level.windows(), 0);
}

}  // namespace
