// The Settings window from the pause window of a level: a key chosen there moves the hero.

#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "core/Settings.h"
#include "menus/SettingsScr.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyboardInput.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using input::PlayerAction;
using input::scancode::Letter;

// A one-player level with a keyboard attached. The keyboard is built on the bindings owned by the
// Settings service, so a key changed in the window has to reach it without building it again.
struct LevelWithKeyboard {
    LevelWithKeyboard() : game("Main_level") {
        game.Frames(1);
        // The count is set in the menu scene, before the level is loaded, so that the level starts
        // with one player.
        general().PlayersCount = 1;
        game.world().LoadScene("Game_level");
        game.Frames(3);
        settings = game.world().service<holdout::Settings>();
        keyboard = std::make_shared<input::KeyboardInput>(settings->bindings());
        game.world().service<input::InputSystem>()->AddSource(keyboard);
    }
    holdout::GeneralScr& general() { return *game.world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>(); }
    float HeroX() { return game.world().Find("Hero1Obj")->transform().position().x; }
    // Press and release both come before the frame, so that single frame has to notice a key that
    // is already up.
    void Tap(input::Scancode code) {
        keyboard->Press(code);
        keyboard->Release(code);
        game.Frames(1);
    }
    /// How far the hero walks while the key is held.
    float WalkWith(input::Scancode code, int frames) {
        // The result is signed, positive to the right, and includes the frame run after the
        // release.
        const float from = HeroX();
        keyboard->Press(code);
        game.Frames(frames);
        keyboard->Release(code);
        game.Frames(1);
        return HeroX() - from;
    }

    gametest::GameFixture game;
    holdout::Settings* settings = nullptr;
    std::shared_ptr<input::KeyboardInput> keyboard;
};

TEST(SettingsInLevel, AKeyChosenFromThePauseWindowMovesTheHero) {
    LevelWithKeyboard level;
    ASSERT_NE(level.settings, nullptr);
    // Without this first walk, the standstill on D at the end would not prove that the binding
    // changed.
    EXPECT_GT(level.WalkWith(Letter('D'), 30), 1.0f) << "D walks right at first";

    level.Tap(input::scancode::kEscape);
    ASSERT_NE(level.game.world().Find("WindowPauseObj(Clone)"), nullptr);
    level.game.Frames(1);  // the window's buttons start
    ASSERT_TRUE(level.game.Click("SettingsBt"));
    level.game.Frames(1);
    auto* window = level.game.world().Find("SettingsWindow(Clone)");
    ASSERT_NE(window, nullptr);
    level.game.Frames(1);
    ASSERT_TRUE(level.game.Click("Tab1"));
    ASSERT_TRUE(level.game.Click(holdout::SettingsScr::KeyButtonName(1, PlayerAction::MoveRight)));
    level.game.Frames(1);
    // The click on the key button makes the window wait for a key, and the next one tapped becomes
    // the binding.
    level.Tap(Letter('L'));
    EXPECT_EQ(level.settings->bindings()->key(1, PlayerAction::MoveRight), Letter('L'));

    level.Tap(input::scancode::kEscape);  // closes the Settings window, not the pause window
    EXPECT_EQ(level.game.world().Find("SettingsWindow(Clone)"), nullptr);
    EXPECT_NE(level.game.world().Find("WindowPauseObj(Clone)"), nullptr);
    level.game.Frames(1);
    level.Tap(input::scancode::kEscape);  // and now continues the level
    level.game.Frames(1);
    // The test stops here if the pause window is still up, so the walks below are measured in the
    // running level.
    ASSERT_EQ(level.game.world().Find("WindowPauseObj(Clone)"), nullptr);

    EXPECT_GT(level.WalkWith(Letter('L'), 30), 1.0f) << "the new key walks right";
    // D comes after L, so a hero still walking from the released L would fail this too.
    EXPECT_NEAR(level.WalkWith(Letter('D'), 30), 0.0f, 0.01f) << "the old one is free";
}

}  // namespace
