// Each in-level button names the key or pad button that presses it, for its player's device now.

#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "hud/KeyButtonScr.h"
#include "platform/engine/World.h"
#include "platform/input/ButtonHints.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace keyhints {

struct Level {
    Level() : game("Main_level") {
        game.Frames(1);
        game.world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>()->PlayersCount = 4;
        game.world().LoadScene("Game_level");
        game.Frames(3);
    }
    /// The words on the hint of the button at `path` under the canvas; empty when it shows none.
    std::string Shown(const std::string& path) {
        engine::Transform* button = game.world().Find("Canvas")->transform().Find(path);
        EXPECT_NE(button, nullptr) << path;
        if (button == nullptr) return "";
        engine::Transform* hint = button->Find("KeyHint");
        if (hint == nullptr || !hint->gameObject().activeSelf()) return "";
        return hint->gameObject().GetComponentInChildren<ui::Text>(true)->text;
    }
    input::ButtonHints& hints() { return *game.world().service<input::ButtonHints>(); }
    gametest::GameFixture game;
};

TEST(KeyHints, EachPanelNamesItsPlayersKeysAndFollowsADeviceChange) {
    Level level;
    EXPECT_EQ(level.Shown("PlayerPanel1/ShopBt"), "Q");
    EXPECT_EQ(level.Shown("PlayerPanel1/ChangeWeaponBt"), "R");
    EXPECT_EQ(level.Shown("PlayerPanel2/ShopBt"), "Ins");
    EXPECT_EQ(level.Shown("PlayerPanel3/ShopBt"), "Y");
    auto keys = std::make_shared<input::ScriptedInput>();
    level.game.world().service<input::InputSystem>()->AddSource(keys);
    keys->TapButton("Shop2");
    keys->TapButton("Shop4");
    level.game.Frames(2);
    EXPECT_EQ(level.Shown("PlayerPanel2/BuyBarricadeBt"), "End") << "the opened shop's buttons name theirs";
    EXPECT_EQ(level.Shown("PlayerPanel4/BuyWeaponBt"), "X");
    EXPECT_EQ(level.Shown("ConstructionShop/ConstructBt"), "B");

    level.hints().Used(1, input::ButtonHints::Device::Pad);
    level.game.Frames(1);
    EXPECT_EQ(level.Shown("PlayerPanel1/ShopBt"), "Y") << "player 1 took up a pad";
    EXPECT_EQ(level.Shown("PlayerPanel1/ChangeWeaponBt"), "B");
    EXPECT_EQ(level.Shown("PlayerPanel2/ShopBt"), "Ins") << "player 2 still plays on the keyboard";
    EXPECT_EQ(level.Shown("ConstructionShop/ConstructBt"), "") << "the construction shop has keys only";
    level.hints().Used(1, input::ButtonHints::Device::Keyboard);
    level.game.Frames(1);
    EXPECT_EQ(level.Shown("PlayerPanel1/ShopBt"), "Q");
}

TEST(KeyHints, ARebindChangesTheShownKeyAtOnce) {
    Level level;
    auto* keys = level.game.world().service<input::KeyBindings>();
    ASSERT_NE(keys, nullptr);
    keys->Bind(2, input::PlayerAction::Shop, input::scancode::Letter('O'));
    keys->Bind(1, input::PlayerAction::ChangeWeapon, input::scancode::Letter('Q'));  // Shop1 gets R
    level.game.Frames(1);
    EXPECT_EQ(level.Shown("PlayerPanel2/ShopBt"), "O");
    EXPECT_EQ(level.Shown("PlayerPanel1/ChangeWeaponBt"), "Q");
    EXPECT_EQ(level.Shown("PlayerPanel1/ShopBt"), "R");
}

}  // namespace keyhints
