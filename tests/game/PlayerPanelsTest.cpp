// The players' panels of the shipped levels: bound to the right heroes, clear of the sticks, fire
// buttons and labels, and usable with the pointer.

#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "heroes/HeroScr.h"
#include "hud/HpInObjectScr.h"
#include "hud/PlayerInterfaceScr.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace playerpanels {

struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

Box BoxOf(const engine::GameObject& o) {
    const std::array<engine::Vector2, 4> c = o.GetComponent<ui::RectTransform>()->CanvasCorners();
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const engine::Vector2& p : c) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y);
        b.top = std::max(b.top, p.y);
    }
    return b;
}

/// Every interface element of the panel, those hidden now included (they can be shown).
void Elements(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
    for (engine::Transform* child : o.transform().children()) {
        if (child->gameObject().GetComponent<ui::RectTransform>() != nullptr) out.push_back(&child->gameObject());
        Elements(child->gameObject(), out);
    }
}

struct Level {
    Level() : game("Main_level") { game.Frames(1); }
    holdout::GeneralScr& general() { return *world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>(); }
    engine::World& world() { return game.world(); }
    void Enter(const std::string& scene, int players) {
        general().PlayersCount = players;
        general().SelectedHeroes = {0, 1, 2, 3};
        world().LoadScene(scene);
        game.Frames(3);
    }
    holdout::PlayerInterfaceScr* panel(int n) {
        engine::GameObject* o = world().Find("PlayerPanel" + std::to_string(n));
        return o != nullptr ? o->GetComponent<holdout::PlayerInterfaceScr>() : nullptr;
    }
    void Press(engine::GameObject& button) {
        auto* events = world().service<ui::EventSystem>();
        const auto at = button.GetComponent<ui::RectTransform>()->ScreenCentre();
        ASSERT_TRUE(at.has_value()) << button.name();
        events->PointerDown(ui::EventSystem::kMousePointer, *at);
        events->PointerUp(ui::EventSystem::kMousePointer, *at);
        game.Frames(1);
    }
    gametest::GameFixture game;
};

TEST(PlayerPanels, EachPlayerOfALevelHasAPanelClearOfTheSticksAndLabels) {
    Level level;
    for (const std::string scene : {"Game_level", "Game_level2", "Game_level3", "Game_level4"}) {
        for (int players : {1, 2, 4}) {
            SCOPED_TRACE(scene + ", " + std::to_string(players) + " players");
            level.Enter(scene, players);
            for (int n = 1; n <= 2; ++n) {
                holdout::PlayerInterfaceScr* panel = level.panel(n);
                ASSERT_EQ(panel != nullptr, n <= players) << "panel " << n << " only for a player in the level";
                if (panel == nullptr) continue;
                EXPECT_EQ(panel->HeroObj.get(), level.world().Find("Hero" + std::to_string(n) + "Obj"));
                auto* bar = panel->HeroObj->GetComponent<holdout::HpInObjectScr>();
                ASSERT_NE(bar, nullptr);
                EXPECT_NE(bar->HpRect.get(), nullptr) << "the hero's health shows on its panel";

                std::vector<engine::GameObject*> parts;
                Elements(panel->gameObject(), parts);
                std::vector<std::string> others{"WaveTx", "ZombiesTx", "PauseBt"};
                for (int j = 1; j <= players; ++j) {
                    others.push_back("Joystick" + std::to_string(j));
                    others.push_back("Fire" + std::to_string(j) + "Bt");
                }
                others.push_back(n == 1 ? "PlayerPanel2" : "PlayerPanel1");
                for (const std::string& name : others) {
                    engine::GameObject* other = level.world().Find(name);
                    if (other == nullptr) continue;
                    for (engine::GameObject* part : parts) {
                        EXPECT_FALSE(BoxOf(*part).Overlaps(BoxOf(*other))) << part->name() << " of panel " << n << " covers " << name;
                    }
                }
            }
        }
    }
}

TEST(PlayerPanels, TheSecondPlayerBuysAWeaponWithThePointer) {
    Level level;
    level.Enter("Game_level", 2);
    holdout::PlayerInterfaceScr* panel = level.panel(2);
    ASSERT_NE(panel, nullptr);
    level.general().Money = 0;
    level.general().Money2 = 100;
    engine::GameObject& buy = *panel->BuyWeaponObj.get();
    EXPECT_FALSE(buy.activeSelf()) << "the shop starts closed";
    level.Press(panel->gameObject().transform().Find("ShopBt")->gameObject());
    ASSERT_TRUE(buy.activeSelf());
    level.game.Frames(2);
    const float money = level.general().Money;
    const float money2 = level.general().Money2;
    const float price = static_cast<float>(panel->WeaponsCost.at(1));
    ASSERT_GE(money2, price);
    level.Press(buy);
    auto* hero = panel->HeroObj->GetComponent<holdout::HeroScr>();
    EXPECT_FLOAT_EQ(level.general().Money2, money2 - price);
    EXPECT_FLOAT_EQ(level.general().Money, money);
    EXPECT_EQ(hero->Weapon, 2);
    EXPECT_EQ(level.panel(1)->WeaponLevel, 1);
}

/// The shown labels of the level that read `text`.
int LabelsReading(engine::World& world, const std::string& text) {
    int count = 0;
    for (engine::GameObject* o : world.objects()) {
        const auto* label = o->GetComponent<ui::Text>();
        if (label != nullptr && o->activeInHierarchy() && label->text == text) ++count;
    }
    return count;
}

TEST(PlayerPanels, EachPurseShowsOnceWithTheMarkersOfThePlayersWhoSpendIt) {
    Level level;
    for (const std::string scene : {"Game_level", "Game_level2", "Game_level3", "Game_level4"}) {
        for (int players = 1; players <= 4; ++players) {
            SCOPED_TRACE(scene + ", " + std::to_string(players) + " players");
            level.Enter(scene, players);
            level.general().Money = 1234;
            level.general().Money2 = 5678;
            level.game.Frames(1);
            EXPECT_EQ(LabelsReading(level.world(), "1234"), 1) << "player 1's purse, on his panel only";
            EXPECT_EQ(LabelsReading(level.world(), "5678"), players >= 2 ? 1 : 0) << "the second purse, on panel 2";
            if (players < 2) continue;
            engine::Transform& panel2 = level.panel(2)->gameObject().transform();
            EXPECT_EQ(panel2.Find("Marker3")->gameObject().activeSelf(), players >= 3);
            EXPECT_EQ(panel2.Find("Marker4")->gameObject().activeSelf(), players >= 4);
            EXPECT_FALSE(level.panel(1)->gameObject().transform().Find("Marker3")->gameObject().activeSelf());
        }
    }
}

TEST(PlayerPanels, BarricadesAreBoughtConfirmedAndCancelledWithTheKeys) {
    Level level;
    level.Enter("Game_level", 2);
    auto script = std::make_shared<input::ScriptedInput>();
    level.world().service<input::InputSystem>()->AddSource(script);
    auto tap = [&](const std::string& button) {
        script->TapButton(button);
        level.game.Frames(2);
    };
    holdout::PlayerInterfaceScr* panel = level.panel(2);
    ASSERT_NE(panel, nullptr);
    auto* hero = panel->HeroObj->GetComponent<holdout::HeroScr>();
    level.general().Money = 0;
    level.general().Money2 = 100;
    tap("Shop2");
    ASSERT_TRUE(panel->BuyBarricadeObj->activeSelf());
    tap("BuyBarricade2");
    EXPECT_FLOAT_EQ(level.general().Money2, 40) << "100 buys the best barricade, at 60";
    ASSERT_NE(hero->PendingPreview(), nullptr);
    EXPECT_TRUE(panel->AcceptBuildObj->activeSelf());
    EXPECT_TRUE(panel->CancelBuildObj->activeSelf());

    const std::size_t items = level.world().FindGameObjectsWithTag("Items").size();
    tap("AcceptBuild2");
    EXPECT_EQ(hero->PendingPreview(), nullptr);
    EXPECT_EQ(level.world().FindGameObjectsWithTag("Items").size(), items + 1) << "the barricade stands";
    EXPECT_FLOAT_EQ(level.general().Money2, 40);
    EXPECT_TRUE(panel->BuyBarricadeObj->activeSelf());
    EXPECT_FALSE(panel->AcceptBuildObj->activeSelf());

    tap("BuyBarricade2");
    EXPECT_FLOAT_EQ(level.general().Money2, 10) << "40 buys the first, at 30";
    tap("CancelBuild2");
    EXPECT_FLOAT_EQ(level.general().Money2, 40);
    EXPECT_EQ(hero->PendingPreview(), nullptr);

    tap("BuyBarricade2");
    tap("Shop2");
    EXPECT_FLOAT_EQ(level.general().Money2, 40) << "closing the shop gives a waiting barricade back";
    EXPECT_EQ(hero->PendingPreview(), nullptr);
    EXPECT_FALSE(panel->BuyBarricadeObj->activeSelf());
    EXPECT_FLOAT_EQ(level.general().Money, 0);
}

}  // namespace playerpanels
