// The shipped spell bars in the first level: each bar placed in player 1's container on the
// canvas, as the player panel holds them, casting from the shipped templates.

#include "tests/game/GameFixture.h"

#include "defences/SpellButtonScr.h"
#include "heroes/HeroScr.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace spellstest {
namespace {

struct FirstLevel {
    FirstLevel() : game("Game_level") { game.Frames(2); }

    engine::World& world() { return game.world(); }

    /// Spell bar `kind` placed directly in a container "HeroesSpells1" on the canvas, its buttons
    /// ready once they have found their hero.
    engine::GameObject& Bar(int kind, float x) {
        engine::GameObject* canvas = world().Find("Canvas");
        engine::GameObject& holder = world().CreateObject("HeroesSpells1", &canvas->transform());
        auto& rect = holder.AddComponent<ui::RectTransform>();
        rect.setAnchoredPosition({x, -200});
        rect.setSizeDelta({240, 120});
        engine::GameObject& bar = world().Instantiate(*world().templates().Get("SpellBar" + std::to_string(kind)), {}, {},
                                                      &holder.transform());
        game.Frames(40);
        return bar;
    }
    holdout::SpellButtonScr& Button(engine::GameObject& bar, int slot) {
        return *bar.transform().GetChild(slot)->gameObject().GetComponent<holdout::SpellButtonScr>();
    }

    gametest::GameFixture game;
};

TEST(SpellsInLevel, EveryHeroKindsBarCastsItsTwoSpells) {
    struct Case {
        int bar;
        int spell[2];
        const char* made[2];  ///< an object that shows up, or nullptr for the shield
    };
    const Case cases[] = {
        {1, {1, 2}, {"ElectricTower(Clone)", "Dynamite(Clone)"}},
        {2, {3, 4}, {"Mine(Clone)", "HealFx(Clone)"}},
        {3, {5, 6}, {"AmmoFx(Clone)", "SpellBot(Clone)"}},
        {4, {7, 8}, {"SpellBlast(Clone)", nullptr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bar " + std::to_string(c.bar));
        FirstLevel level;
        engine::GameObject& bar = level.Bar(c.bar, 0);
        ASSERT_EQ(bar.transform().childCount(), 2);
        for (int slot = 0; slot < 2; ++slot) {
            holdout::SpellButtonScr& button = level.Button(bar, slot);
            EXPECT_EQ(button.TypeOfSpell, c.spell[slot]);
            EXPECT_EQ(button.player(), 1);
            button.PushSpell();
            EXPECT_GT(button.Timer, 0);
            if (c.made[slot] != nullptr) {
                EXPECT_NE(level.world().Find(c.made[slot]), nullptr) << c.made[slot];
            } else {
                auto* hero = level.world().Find("Hero1Obj")->GetComponent<holdout::HeroScr>();
                EXPECT_TRUE(hero->IsShieldOn);
                EXPECT_TRUE(hero->transform().GetChild(5)->gameObject().activeSelf());
            }
        }
        level.game.Frames(2);
    }
}

TEST(SpellsInLevel, ATouchOnTheTowerButtonPutsATowerInFrontOfTheHero) {
    FirstLevel level;
    engine::GameObject& bar = level.Bar(1, 0);
    holdout::SpellButtonScr& button = level.Button(bar, 0);
    ASSERT_TRUE(level.game.Click(button.gameObject().name()));
    engine::GameObject* tower = level.world().Find("ElectricTower(Clone)");
    ASSERT_NE(tower, nullptr);
    const engine::Vector3 hero = level.world().Find("Hero1Obj")->transform().position();
    EXPECT_NEAR(std::abs(tower->transform().position().x - hero.x), 250, 20);
    EXPECT_GT(button.Timer, 0);
}

}  // namespace
}  // namespace spellstest
