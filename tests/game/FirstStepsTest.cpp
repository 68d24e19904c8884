// The first time level 1 starts, short prompts teach the controls one at a time; keys move them on, and once
// they are over they never come back.

#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "core/SaveKeys.h"
#include "hud/FirstStepsScr.h"
#include "hud/LevelHudScr.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/FilePrefStore.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace firststeps {

constexpr int kSecond = 60;  // frames

// One game with a scripted key source. It opens on Main_level with an empty save folder and
// English texts, so a test can change settings before it enters a level.
struct Level {
    Level() : game("Main_level") {
        game.Frames(1);
        // The body runs after all members are initialised, so keys already holds its source here
        // although it is declared after game.
        game.world().service<input::InputSystem>()->AddSource(keys);
    }
    holdout::GeneralScr& general() { return *game.world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>(); }
    void Enter(const std::string& scene) {
        game.world().LoadScene(scene);
        game.Frames(2);
    }
    // Looked up afresh on each call because Enter loads a new scene and a kept pointer would be
    // stale. It is null in a level without prompts, and steps(), prompt() and progress()
    // dereference it, so a test checks it first.
    engine::Transform* box() { return game.world().Find("Canvas")->transform().Find("FirstStepsObj"); }
    holdout::FirstStepsScr& steps() { return *box()->gameObject().GetComponent<holdout::FirstStepsScr>(); }
    std::string prompt() { return box()->Find("PromptTx")->gameObject().GetComponent<ui::Text>()->text; }
    std::string progress() { return box()->Find("ProgressTx")->gameObject().GetComponent<ui::Text>()->text; }
    // The frame after the tap lets the game read the press before the test looks at the result.
    void Tap(const char* button) {
        keys->TapButton(button);
        game.Frames(1);
    }
    // Opens a separate store on the save folder instead of asking the running game. The default of
    // -1 tells a value never written apart from a stored 0 or 1.
    int stored() { return prefs::FilePrefStore(game.saveDir).GetInt(holdout::SaveKeys::FirstStepsSeen.key, -1); }

    gametest::GameFixture game;
    std::shared_ptr<input::ScriptedInput> keys = std::make_shared<input::ScriptedInput>();
};

TEST(FirstSteps, ThePromptsShowOneAtATimeWithTheKeysAndKeysMoveThemOn) {
    Level level;
    level.Enter("Game_level");
    ASSERT_NE(level.box(), nullptr);
    ASSERT_TRUE(level.box()->gameObject().activeInHierarchy()) << "a fresh player sees the first steps";
    EXPECT_EQ(level.prompt(), "Move: W A S D, or the left stick");
    EXPECT_EQ(level.progress(), "1/5 · any key: next");
    // Only the two frames of Enter have passed, so this press comes too early to count. The same
    // button is accepted after a full second below.
    level.Tap("Fire1");
    EXPECT_EQ(level.steps().step(), 0) << "a key pressed at once skips nothing unread";

    level.game.Frames(kSecond);
    level.Tap("Fire1");
    EXPECT_EQ(level.steps().step(), 1);
    EXPECT_EQ(level.prompt(), "Fire: Space, pad A");
    // No key is pressed here, so only the clock can move the prompt. The cast drops a part of a
    // frame, and the two extra frames carry the wait past the limit.
    level.game.Frames(static_cast<int>(holdout::FirstStepsScr::kShowSeconds * kSecond) + 2);
    EXPECT_EQ(level.steps().step(), 2) << "each prompt moves on by itself";
    EXPECT_EQ(level.prompt(), "Shop: Q, pad Y — weapons, cartridges, barricades");
    EXPECT_EQ(level.stored(), -1) << "not stored while they show";

    // The prompts name the keys as bound now.
    level.game.world().service<input::KeyBindings>()->Bind(1, input::PlayerAction::Spell1, input::scancode::Letter('O'));
    // The key was rebound while the shop prompt was still up, so the spells prompt that follows
    // has to pick up the O. The second of waiting makes the new prompt old enough for a tap to
    // count.
    level.game.Frames(kSecond);
    level.Tap("Shop2");
    EXPECT_EQ(level.prompt(), "Spells: O and 2, pad LT and RT");
    level.game.Frames(kSecond);
    level.Tap("BuyAmmo1");
    EXPECT_EQ(level.prompt(), "Barricade: G buy, Z place, X cancel · pad LB, R3, Back");
    EXPECT_EQ(level.progress(), "5/5 · any key: next");
    level.game.Frames(kSecond);
    level.Tap("Fire1");
    // Steps count from 0, so 5/5 is step 4 and the last tap leads to kSteps, one past the last
    // prompt. The path was 0 to 1 by key, 1 to 2 by time, then 3, 4 and 5 by key.
    EXPECT_EQ(level.steps().step(), holdout::FirstStepsScr::kSteps);
    EXPECT_FALSE(level.box()->gameObject().activeSelf());
    EXPECT_EQ(level.stored(), 1);

    level.Enter("Game_level");
    ASSERT_NE(level.box(), nullptr);
    EXPECT_FALSE(level.box()->gameObject().activeSelf()) << "seen once, never again";
}

TEST(FirstSteps, TheyWaitWhilePausedOrHiddenSpeakRussianAndComeBackWhenLeftHalfWay) {
    Level level;
    // Set before the level is entered, so the very first prompt is already in Russian.
    level.general().SetLanguage("ru");
    level.Enter("Game_level");
    ASSERT_NE(level.box(), nullptr);
    EXPECT_EQ(level.prompt(), "Ходить: W A S D или левый стик");
    EXPECT_EQ(level.progress(), "1/5 · любая клавиша — дальше");
    level.Tap("Pause");
    level.game.Frames(2);
    ASSERT_TRUE(level.general().isPaused);
    // Longer than a prompt stays up, so a clock that ran on during the pause would show as step 1.
    level.game.Frames(static_cast<int>(holdout::FirstStepsScr::kShowSeconds * kSecond) + 2);
    EXPECT_EQ(level.steps().step(), 0) << "the time stands still while paused";
    level.Tap("Pause");  // closes the pause window
    level.game.Frames(2);
    ASSERT_FALSE(level.general().isPaused);
    auto* hud = level.game.world().Find("Canvas")->GetComponent<holdout::LevelHudScr>();
    ASSERT_NE(hud, nullptr);
    level.game.Frames(kSecond);  // up long enough for a key to move it on
    level.keys->TapKey(input::Key::F1);  // hides the interface
    level.game.Frames(1);
    ASSERT_FALSE(hud->shown());
    EXPECT_EQ(level.steps().step(), 0) << "F1 is no \"next\"";
    // The same full wait with the interface hidden; the prompt has to stay at step 0 although the
    // game itself is not paused.
    level.game.Frames(static_cast<int>(holdout::FirstStepsScr::kShowSeconds * kSecond) + 2);
    EXPECT_EQ(level.steps().step(), 0) << "and while F1 hides the interface";
    level.keys->TapKey(input::Key::F1);
    level.game.Frames(1);
    ASSERT_TRUE(hud->shown());
    EXPECT_EQ(level.steps().step(), 0) << "F1 brings the interface back and moves nothing on";
    level.game.Frames(static_cast<int>(holdout::FirstStepsScr::kShowSeconds * kSecond) + 2);
    EXPECT_EQ(level.steps().step(), 1) << "then they go on";

    level.Enter("Game_level2");
    EXPECT_EQ(level.box(), nullptr) << "level 1 alone teaches";
    // The prompts were left at step 1, before the end that stores them as seen, so this visit
    // starts again from step 0.
    level.Enter("Game_level");
    ASSERT_NE(level.box(), nullptr);
    EXPECT_TRUE(level.box()->gameObject().activeSelf()) << "left half way: shown again";
    EXPECT_EQ(level.steps().step(), 0);
}

}  // namespace firststeps
