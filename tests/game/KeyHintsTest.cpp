// Each in-level button names the key or pad button that presses it, for its player's device now.

#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "hud/KeyButtonScr.h"
#include "platform/engine/World.h"
#include "platform/input/ButtonHints.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace keyhints {

// A game of four players on one device, taken from Main_level into the first level. Players 1 and
// 2 start with keyboard hints, players 3 and 4 with pad hints.
struct Level {
    Level() : game("Main_level") {
        game.Frames(1);
        auto* general = game.world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>();
        // The number of players and their heroes are set on the general object before the level
        // loads, so that the level starts with all four.
        general->PlayersCount = 4;
        general->SelectedHeroes = {0, 1, 2, 3};
        game.world().LoadScene("Game_level");
        // At 60 frames a second this is about 0.67 s, just past the half second.
        game.Frames(40);  // the spell buttons learn their player after half a second
    }
    /// The words on the hint of the button at `path` under the canvas; empty when it shows none.
    std::string Shown(const std::string& path) {
        engine::Transform* button = game.world().Find("Canvas")->transform().Find(path);
        // The expectation records a missing button but does not stop the test, so the empty return
        // avoids a null dereference. A wrong path therefore fails even where the caller expects an
        // empty hint.
        EXPECT_NE(button, nullptr) << path;
        if (button == nullptr) return "";
        engine::Transform* hint = button->Find("KeyHint");
        // A hint that is absent and one that is switched off both count as none.
        if (hint == nullptr || !hint->gameObject().activeSelf()) return "";
        return hint->gameObject().GetComponentInChildren<ui::Text>(true)->text;
    }
    /// Whether the hint of the button at `path` lies on the button (in its corner) rather than beside it.
    bool TagOverlapsItsButton(const std::string& path) {
        engine::Transform* button = game.world().Find("Canvas")->transform().Find(path);
        engine::Transform* hint = button != nullptr ? button->Find("KeyHint") : nullptr;
        EXPECT_NE(hint, nullptr) << path;
        if (hint == nullptr) return false;
        // Both rectangles are taken in canvas coordinates, so they can be compared although the
        // hint is a child of the button.
        const ui::Rect tag = hint->gameObject().GetComponent<ui::RectTransform>()->CanvasBounds();
        return tag.Overlaps(button->gameObject().GetComponent<ui::RectTransform>()->CanvasBounds());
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
    // Opens the shops of players 2 and 4, one on the keyboard and one on a pad, so the buttons
    // inside can be checked for both devices.
    keys->TapButton("Shop2");
    keys->TapButton("Shop4");
    level.game.Frames(2);
    EXPECT_EQ(level.Shown("PlayerPanel2/BuyBarricadeBt"), "End") << "the opened shop's buttons name theirs";
    EXPECT_EQ(level.Shown("PlayerPanel4/BuyWeaponBt"), "X");
    EXPECT_EQ(level.Shown("ConstructionShop/ConstructBt"), "B");

    // Tells the hint service directly that player 1 used a pad; no pad input is simulated. The
    // other players' devices stay as they were.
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

TEST(KeyHints, SpellButtonsThePauseAndTheConstructionWindowNameTheirKeys) {
    Level level;
    struct Case {
        const char* button;
        const char* shown;
    };
    // The spell bars of players 1 and 2 lie under their panels, those of players 3 and 4 under
    // their joysticks, so the paths differ in their first part.
    const Case cases[] = {
        {"PlayerPanel1/HeroesSpells1/SpellBar1/Spell1Bt", "1"},
        {"PlayerPanel1/HeroesSpells1/SpellBar1/Spell2Bt", "2"},
        {"PlayerPanel2/HeroesSpells2/SpellBar2/Spell1Bt", "Num 1"},
        {"Joystick3/HeroesSpells3/SpellBar3/Spell2Bt", "RT"},
        {"Joystick4/HeroesSpells4/SpellBar4/Spell1Bt", "LT"},
        {"PauseBt", "Esc"},
    };
    for (const Case& c : cases) EXPECT_EQ(level.Shown(c.button), c.shown) << c.button;

    auto keys = std::make_shared<input::ScriptedInput>();
    level.game.world().service<input::InputSystem>()->AddSource(keys);
    // The window has to be open before its buttons are checked; the same button closes it again
    // further down.
    keys->TapButton("ConstructShop");
    level.game.Frames(2);
    const Case window[] = {
        {"ConstructionShop/ConstrWindow/Content/BuyBarricade0", "H"},
        {"ConstructionShop/ConstrWindow/Content/BuyBarricade2", "K"},
        {"ConstructionShop/ConstrWindow/Content/CloseBt", "B"},
    };
    for (const Case& c : window) EXPECT_EQ(level.Shown(c.button), c.shown) << c.button;
    EXPECT_FALSE(level.TagOverlapsItsButton("ConstructionShop/ConstrWindow/Content/CloseBt"))
        << "the closing cross is too narrow for a tag: it stands beside it";
    EXPECT_TRUE(level.TagOverlapsItsButton("ConstructionShop/ConstrWindow/Content/BuyBarricade0"))
        << "a wide button keeps its tag in its corner";
    // One press must be handled once. If the close button also acted on B, the window could be
    // toggled twice and end up open.
    keys->TapButton("ConstructShop");
    level.game.Frames(2);
    EXPECT_FALSE(level.game.world().Find("Canvas")->transform().Find("ConstructionShop/ConstrWindow")->gameObject().activeSelf())
        << "B closes the window once: the close button only names the key";

    // Only player 1 changes device, yet the pause button changes from Esc to Start as well, so its
    // hint follows that player.
    level.hints().Used(1, input::ButtonHints::Device::Pad);
    level.game.Frames(1);
    EXPECT_EQ(level.Shown("PlayerPanel1/HeroesSpells1/SpellBar1/Spell1Bt"), "LT");
    EXPECT_EQ(level.Shown("PauseBt"), "Start");
}

TEST(KeyHints, ARebindChangesTheShownKeyAtOnce) {
    Level level;
    auto* keys = level.game.world().service<input::KeyBindings>();
    ASSERT_NE(keys, nullptr);
    // Players are numbered from 1 here. The O goes to player 2's shop and leaves player 1's keys
    // alone.
    keys->Bind(2, input::PlayerAction::Shop, input::scancode::Letter('O'));
    // Q already belongs to player 1's shop, so the two actions swap keys: the weapon change goes
    // from R to Q and the shop from Q to R. Neither action is left without a key.
    keys->Bind(1, input::PlayerAction::ChangeWeapon, input::scancode::Letter('Q'));  // Shop1 gets R
    // The level is not reloaded; one frame is enough for the hints to show the new keys.
    level.game.Frames(1);
    EXPECT_EQ(level.Shown("PlayerPanel2/ShopBt"), "O");
    EXPECT_EQ(level.Shown("PlayerPanel1/ChangeWeaponBt"), "Q");
    EXPECT_EQ(level.Shown("PlayerPanel1/ShopBt"), "R");
}

}  // namespace keyhints
