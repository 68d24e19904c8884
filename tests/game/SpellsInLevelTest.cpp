// The shipped spell bars in the levels: every player sees the bar of his own hero kind, and its
// buttons cast by touch and by key for that player's hero.

#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "defences/SpellButtonScr.h"
#include "heroes/CanvasScr.h"
#include "heroes/HeroScr.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace spellstest {
namespace {

/// What the first spell of each hero kind (index 0 to 3) puts on the field.
const char* const kFirstSpellMakes[] = {"ElectricTower(Clone)", "Mine(Clone)", "AmmoFx(Clone)", "SpellBlast(Clone)"};

// One running game that the tests take from level to level. Players are counted from 1, while hero
// kinds and spell slots count from 0, as child indices do.
struct Level {
    Level() : game("Main_level") { game.Frames(1); }

    engine::World& world() { return game.world(); }
    holdout::GeneralScr& general() { return *world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>(); }

    /// Enters `scene` with one player per entry of `heroes` (hero kind indices) and waits until the
    /// spell buttons have found their heroes.
    void Enter(const std::string& scene, const std::vector<int>& heroes) {
        general().PlayersCount = static_cast<int>(heroes.size());
        // All four choices are cleared first, so a smaller party does not inherit heroes from the
        // one before. The list has four places, so heroes may hold four entries at most.
        general().SelectedHeroes = {0, 0, 0, 0};
        for (std::size_t i = 0; i < heroes.size(); ++i) general().SelectedHeroes[i] = heroes[i];
        world().LoadScene(scene);
        game.Frames(40);
    }
    /// The canvas's spell holder of `player`, hidden or not.
    engine::GameObject* Holder(int player) {
        const auto& holders = world().Find("Canvas")->GetComponent<holdout::CanvasScr>()->HeroesSpellsArr;
        // Player 1 is index 0, so player must be at least 1. A number past the end gives null,
        // which the caller has to check.
        return player <= static_cast<int>(holders.size()) ? holders[static_cast<std::size_t>(player - 1)].get() : nullptr;
    }
    /// The bar of hero kind `kind` in the holder of `player`.
    engine::GameObject& Bar(int player, int kind) { return Holder(player)->transform().GetChild(kind)->gameObject(); }
    // Slot 0 is the first spell of the bar and slot 1 the second.
    holdout::SpellButtonScr& Button(engine::GameObject& bar, int slot) {
        return *bar.transform().GetChild(slot)->gameObject().GetComponent<holdout::SpellButtonScr>();
    }
    // Sends a real press and release through the event system at the button's centre, so the
    // button must be on the screen and reachable there. The assertion returns from this function
    // only; the test that called it carries on and fails on the cool-down it expects.
    void Touch(engine::GameObject& button) {
        auto* events = world().service<ui::EventSystem>();
        const auto at = button.GetComponent<ui::RectTransform>()->ScreenCentre();
        ASSERT_TRUE(at.has_value()) << button.name();
        events->PointerDown(ui::EventSystem::kMousePointer, *at);
        events->PointerUp(ui::EventSystem::kMousePointer, *at);
        game.Frames(1);
    }

    gametest::GameFixture game;
};

TEST(SpellsInLevel, EachPlayerSeesTheBarOfHisHeroKindAndCastsFromIt) {
    // One, two and four players. The kinds within a party differ on purpose: each cast is checked
    // by an object that must not exist beforehand, so a second player of the same kind would trip
    // over the first one's.
    const std::vector<std::vector<int>> setups = {{2}, {3, 0}, {1, 3, 0, 2}};
    Level level;
    for (const std::string scene : {"Game_level", "Game_level2", "Game_level3", "Game_level4"}) {
        for (const std::vector<int>& heroes : setups) {
            const int players = static_cast<int>(heroes.size());
            SCOPED_TRACE(scene + ", " + std::to_string(players) + " players");
            // The same game enters twelve levels in a row, four scenes with three parties each.
            // Every entry has to start with fresh cool-downs and without the objects of earlier
            // casts, or the assertions before the touch fail.
            level.Enter(scene, heroes);
            for (int n = 1; n <= 4; ++n) {
                engine::GameObject* holder = level.Holder(n);
                ASSERT_NE(holder, nullptr) << "player " << n;
                EXPECT_EQ(holder->name(), "HeroesSpells" + std::to_string(n)) << "the buttons read their player from it";
                // The panels of players 1 and 2 hold their bars; players 3 and 4 have theirs by the stick.
                EXPECT_EQ(holder->transform().parent()->gameObject().name(),
                          (n <= 2 ? "PlayerPanel" : "Joystick") + std::to_string(n));
                ASSERT_EQ(holder->transform().childCount(), 4) << "one bar per hero kind";
                // Holders for all four places exist in every level; those of absent players must
                // be there but hidden.
                EXPECT_EQ(holder->activeInHierarchy(), n <= players) << "player " << n;
                if (n > players) continue;
                const int kind = heroes[static_cast<std::size_t>(n - 1)];
                for (int k = 0; k < 4; ++k) {
                    EXPECT_EQ(level.Bar(n, k).activeInHierarchy(), k == kind) << "player " << n << ", bar " << k;
                }
                for (int slot = 0; slot < 2; ++slot) {
                    holdout::SpellButtonScr& button = level.Button(level.Bar(n, kind), slot);
                    EXPECT_TRUE(button.gameObject().activeInHierarchy());
                    EXPECT_EQ(button.player(), n);
                    // The types run from 1 to 8, two per kind: kind 0 has 1 and 2, and kind 3 has
                    // 2 * 3 + 0 + 1 = 7 and 8.
                    EXPECT_EQ(button.TypeOfSpell, 2 * kind + slot + 1);
                }
            }
            // Touch each player's first spell in turn: it casts for that player alone.
            for (int n = 1; n <= players; ++n) {
                const int kind = heroes[static_cast<std::size_t>(n - 1)];
                holdout::SpellButtonScr& button = level.Button(level.Bar(n, kind), 0);
                // A cool-down already running here would mean that an earlier player's touch had
                // cast this player's spell as well.
                ASSERT_EQ(button.Timer, 0);
                ASSERT_EQ(level.world().Find(kFirstSpellMakes[kind]), nullptr);
                level.Touch(button.gameObject());
                EXPECT_GT(button.Timer, 0) << "player " << n << "'s cool-down starts";
                EXPECT_NE(level.world().Find(kFirstSpellMakes[kind]), nullptr) << kFirstSpellMakes[kind];
                // Only later players are compared, since the earlier ones have cast and are still
                // cooling down.
                for (int other = n + 1; other <= players; ++other) {
                    const int otherKind = heroes[static_cast<std::size_t>(other - 1)];
                    EXPECT_EQ(level.Button(level.Bar(other, otherKind), 0).Timer, 0) << "player " << other << " is untouched";
                }
            }
        }
    }
}

TEST(SpellsInLevel, TheSpellKeysCastForTheirOwnPlayer) {
    Level level;
    // Four players with four different kinds, none of the last three matching its player's number
    // less one, so mixing up player and kind would show.
    level.Enter("Game_level", {0, 3, 1, 2});
    auto script = std::make_shared<input::ScriptedInput>();
    level.world().service<input::InputSystem>()->AddSource(script);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("player " + std::to_string(n));
        const int kind = level.general().SelectedHeroes[static_cast<std::size_t>(n - 1)];
        holdout::SpellButtonScr& second = level.Button(level.Bar(n, kind), 1);
        ASSERT_EQ(second.Timer, 0);
        // The name comes from the button itself, so the test follows whatever input it listens to
        // for its player and slot.
        script->TapButton(second.InputButtonName());
        level.game.Frames(2);
        EXPECT_GT(second.Timer, 0);
        EXPECT_EQ(level.Button(level.Bar(n, kind), 0).Timer, 0) << "the first spell stays ready";
        // Index n, counted from 0, is player n + 1: after player 1 it reads entry 1, which is kind
        // 3. Player 4 has no next one, and index 4 would be past the end.
        if (n < 4) {
            const int next = level.general().SelectedHeroes[static_cast<std::size_t>(n)];
            EXPECT_EQ(level.Button(level.Bar(n + 1, next), 1).Timer, 0) << "the next player's spell stays ready";
        }
    }
}

// Casts by calling the button directly, with no touch or key, so a failure here points at the
// spell and not at the input.
TEST(SpellsInLevel, EveryHeroKindsBarCastsItsTwoSpells) {
    struct Case {
        int kind;
        const char* made[2];  ///< an object that shows up, or nullptr for the shield
    };
    const Case cases[] = {
        {0, {"ElectricTower(Clone)", "Dynamite(Clone)"}},
        {1, {"Mine(Clone)", "HealFx(Clone)"}},
        {2, {"AmmoFx(Clone)", "SpellBot(Clone)"}},
        {3, {"SpellBlast(Clone)", nullptr}},
    };
    Level level;
    for (const Case& c : cases) {
        SCOPED_TRACE("hero kind " + std::to_string(c.kind));
        // Loading the level anew for each kind gives a new hero and a bar that is ready to cast.
        level.Enter("Game_level", {c.kind});
        engine::GameObject& bar = level.Bar(1, c.kind);
        ASSERT_EQ(bar.transform().childCount(), 2);
        for (int slot = 0; slot < 2; ++slot) {
            holdout::SpellButtonScr& button = level.Button(bar, slot);
            // No frame runs between this call and the checks, so the cool-down, the object or the
            // shield must be there as soon as it returns.
            button.PushSpell();
            EXPECT_GT(button.Timer, 0);
            if (c.made[slot] != nullptr) {
                EXPECT_NE(level.world().Find(c.made[slot]), nullptr) << c.made[slot];
            } else {
                auto* hero = level.world().Find("Hero1Obj")->GetComponent<holdout::HeroScr>();
                EXPECT_TRUE(hero->IsShieldOn);
                // The child is found by its place, so reordering the hero's children breaks this
                // check even if the shield still works.
                EXPECT_TRUE(hero->transform().GetChild(5)->gameObject().activeSelf());
            }
        }
    }
}

TEST(SpellsInLevel, ATouchOnTheTowerButtonPutsATowerInFrontOfTheHero) {
    Level level;
    level.Enter("Game_level", {0});
    holdout::SpellButtonScr& button = level.Button(level.Bar(1, 0), 0);
    level.Touch(button.gameObject());
    engine::GameObject* tower = level.world().Find("ElectricTower(Clone)");
    ASSERT_NE(tower, nullptr);
    const engine::Vector3 hero = level.world().Find("Hero1Obj")->transform().position();
    // Any distance from 230 to 270 along x passes, and the absolute value accepts the tower on
    // either side of the hero.
    EXPECT_NEAR(std::abs(tower->transform().position().x - hero.x), 250, 20);
    EXPECT_GT(button.Timer, 0);
}

}  // namespace
}  // namespace spellstest
