// F1 and --hud off hide the level interface for a view of the field alone; keys still work it.

#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "hud/LevelHudScr.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace levelhud {

// Enters the first level with scripted keys attached. The keys join the input system only once the
// level is running.
struct Level {
    explicit Level(bool hudChoice = true) : game("Main_level") {
        // Must come before the first frame and the scene load, so that the level finds the choice
        // when it starts. With true nothing is registered, which exercises the default.
        if (!hudChoice) game.world().SetService(std::make_shared<holdout::LevelHudChoice>(holdout::LevelHudChoice{false}));
        game.Frames(1);
        game.world().LoadScene("Game_level");
        game.Frames(3);
        game.world().service<input::InputSystem>()->AddSource(keys);
    }
    engine::World& world() { return game.world(); }
    // Hiding switches off the Canvas component and not its object, so Find still reaches it and
    // the parts beneath it.
    bool Drawn() { return world().Find("Canvas")->GetComponent<ui::Canvas>()->enabled(); }
    void Tap(input::Key key) {
        keys->TapKey(key);
        game.Frames(2);
    }
    // Walks the path down from the canvas, which also reaches inactive parts such as a closed
    // shop's buttons.
    engine::GameObject& Part(const std::string& path) { return world().Find("Canvas")->transform().Find(path)->gameObject(); }
    gametest::GameFixture game;
    std::shared_ptr<input::ScriptedInput> keys = std::make_shared<input::ScriptedInput>();
};

// Tries the same shop twice while the interface is hidden, first by pointer and then by key.
// BuyWeaponBt tells whether the shop is open: it must stay inactive after the click and become
// active after the key.
TEST(LevelHud, F1HidesAndShowsTheInterfaceAndTheKeysStillWorkIt) {
    Level level;
    ASSERT_TRUE(level.Drawn());
    level.Tap(input::Key::F1);
    EXPECT_FALSE(level.Drawn()) << "F1 hides the level interface";
    engine::GameObject& shop = level.Part("PlayerPanel1/ShopBt");
    // The button keeps its screen position while hidden, so the click lands exactly where it would
    // be drawn.
    const auto at = shop.GetComponent<ui::RectTransform>()->ScreenCentre();
    ASSERT_TRUE(at.has_value());
    auto* events = level.world().service<ui::EventSystem>();
    events->PointerDown(ui::EventSystem::kMousePointer, *at);
    events->PointerUp(ui::EventSystem::kMousePointer, *at);
    level.game.Frames(1);
    EXPECT_FALSE(level.Part("PlayerPanel1/BuyWeaponBt").activeSelf()) << "a hidden button takes no click";
    level.keys->TapButton("Shop1");
    level.game.Frames(2);
    EXPECT_TRUE(level.Part("PlayerPanel1/BuyWeaponBt").activeSelf()) << "its key still opens the shop";
    level.Tap(input::Key::F1);
    EXPECT_TRUE(level.Drawn()) << "F1 again shows it";
}

// F1 is not pressed a second time, so only the opening of the pause window can have brought the
// interface back.
TEST(LevelHud, AWindowOverTheLevelBringsTheInterfaceBack) {
    Level level;
    level.Tap(input::Key::F1);
    ASSERT_FALSE(level.Drawn());
    level.keys->TapButton("Pause");
    level.game.Frames(3);
    ASSERT_TRUE(level.world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>()->isPaused);
    EXPECT_TRUE(level.Drawn()) << "the pause window is never opened unseen";
}

// The second look, half a second later, makes sure that nothing in the running level switches it
// on again.
TEST(LevelHud, TheRunsChoiceHidesItFromTheStart) {
    Level level(false);
    EXPECT_FALSE(level.Drawn()) << "--hud off: the field alone";
    level.game.Frames(30);
    EXPECT_FALSE(level.Drawn());
}

}  // namespace levelhud
