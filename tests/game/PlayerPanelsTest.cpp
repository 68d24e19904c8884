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
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace playerpanels {

ui::Rect BoxOf(const engine::GameObject& o) { return o.GetComponent<ui::RectTransform>()->CanvasBounds(); }

/// Every interface element below `o`, those hidden now included (they can be shown), except the
/// subtrees of the children named `skip`.
void Elements(engine::GameObject& o, std::vector<engine::GameObject*>& out, const std::string& skip = "") {
    for (engine::Transform* child : o.transform().children()) {
        if (!skip.empty() && child->gameObject().name().starts_with(skip)) continue;
        if (child->gameObject().GetComponent<ui::RectTransform>() != nullptr) out.push_back(&child->gameObject());
        Elements(child->gameObject(), out, skip);
    }
}

/// What one player or the level shows on the screen, checked against the others as a whole.
struct Group {
    std::string name;
    std::vector<engine::GameObject*> parts;
};

/// The panel's purse row (marker, money, the markers of players 3 and 4, health), as against its shop.
bool InPurseRow(const engine::GameObject& o) {
    return o.name().starts_with("Marker") || o.name() == "MoneyObj" || o.name() == "HpBar";
}

/// No part of one group covers a part of another.
void ExpectApart(const std::vector<Group>& groups) {
    for (std::size_t a = 0; a < groups.size(); ++a) {
        for (std::size_t b = a + 1; b < groups.size(); ++b) {
            for (engine::GameObject* x : groups[a].parts) {
                for (engine::GameObject* y : groups[b].parts) {
                    EXPECT_FALSE(BoxOf(*x).Overlaps(BoxOf(*y)))
                        << x->name() << " of " << groups[a].name << " covers " << y->name() << " of " << groups[b].name;
                }
            }
        }
    }
}

bool IsButton(const engine::GameObject& o) { return o.GetComponent<ui::Button>() != nullptr; }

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
    void Window(int width, int height) {
        if (world().service<ui::Screen>() == nullptr) world().SetService(std::make_shared<ui::Screen>());
        world().service<ui::Screen>()->setSize(width, height);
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
    // A wide phone, the reference shape and a tablet.
    const std::pair<int, int> windows[] = {{2340, 1080}, {1280, 720}, {1024, 768}};
    for (const auto& [width, height] : windows) {
        for (const std::string scene : {"Game_level", "Game_level2", "Game_level3", "Game_level4"}) {
            for (int players = 1; players <= 4; ++players) {
                SCOPED_TRACE(scene + ", " + std::to_string(players) + " players, " + std::to_string(width) + "x" + std::to_string(height));
                level.Window(width, height);
                level.Enter(scene, players);
                std::vector<Group> groups{{"labels", {}}};
                for (const char* name : {"WaveTx", "ZombiesTx", "PauseBt"}) groups[0].parts.push_back(level.world().Find(name));
                for (int n = 1; n <= 4; ++n) {
                    const std::string number = std::to_string(n);
                    holdout::PlayerInterfaceScr* panel = level.panel(n);
                    if (n <= 2) {
                        ASSERT_EQ(panel != nullptr, n <= players) << "panel " << n << " only for a player in the level";
                    }
                    if (n > players) continue;
                    Group stick{"stick " + number, {level.world().Find("Joystick" + number)}};
                    Elements(*stick.parts[0], stick.parts, "HeroesSpells");
                    groups.push_back(stick);
                    Group spells{"spells " + number, {level.world().Find("HeroesSpells" + number)}};
                    ASSERT_NE(spells.parts[0], nullptr) << "player " << n << " has a spell holder";
                    Elements(*spells.parts[0], spells.parts);
                    groups.push_back(spells);
                    if (panel == nullptr) continue;
                    EXPECT_EQ(panel->HeroObj.get(), level.world().Find("Hero" + number + "Obj"));
                    auto* bar = panel->HeroObj->GetComponent<holdout::HpInObjectScr>();
                    ASSERT_NE(bar, nullptr);
                    EXPECT_NE(bar->HpRect.get(), nullptr) << "the hero's health shows on its panel";
                    EXPECT_EQ(panel->HeroesSpells.get(), spells.parts[0]) << "the panel holds its player's spells";
                    // The purse row at the top and the shop at the bottom are apart, so each is checked on its own.
                    Group purse{"purse " + number, {}}, shop{"shop " + number, {}};
                    for (engine::Transform* child : panel->transform().children()) {
                        engine::GameObject& part = child->gameObject();
                        if (part.name().starts_with("HeroesSpells")) continue;
                        Group& into = InPurseRow(part) ? purse : shop;
                        into.parts.push_back(&part);
                        Elements(part, into.parts);
                    }
                    groups.push_back(purse);
                    groups.push_back(shop);
                }
                ASSERT_FALSE(HasFatalFailure());
                ExpectApart(groups);
            }
        }
    }
}

TEST(PlayerPanels, PursesAlongTheTopShopsAndSpellsByTheFireButtons) {
    Level level;
    for (const std::string scene : {"Game_level", "Game_level2", "Game_level3", "Game_level4"}) {
        SCOPED_TRACE(scene);
        level.Enter(scene, 4);
        ASSERT_NE(level.panel(1), nullptr);
        const ui::Rect screen = BoxOf(level.panel(1)->gameObject());  // the panel spans the canvas
        const ui::Rect wave = BoxOf(*level.world().Find("WaveTx"));
        const ui::Rect pause = BoxOf(*level.world().Find("PauseBt"));
        const float middle = (screen.min.x + screen.max.x) / 2;
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE("player " + std::to_string(n));
            const std::string number = std::to_string(n);
            const ui::Rect fire = BoxOf(*level.world().Find("Fire" + number + "Bt"));
            const bool left = n % 2 == 1;
            engine::GameObject* holder = level.world().Find("HeroesSpells" + number);
            ASSERT_NE(holder, nullptr);
            const ui::Rect spells = BoxOf(*holder);
            EXPECT_LT(std::abs((spells.min.x + spells.max.x) / 2 - (fire.min.x + fire.max.x) / 2), 100) << "the spells sit by the fire button";
            EXPECT_LT(std::min(std::abs(spells.min.y - fire.max.y), std::abs(fire.min.y - spells.max.y)), 20);
            std::vector<engine::GameObject*> buttons;
            Elements(*holder, buttons);
            holdout::PlayerInterfaceScr* panel = n <= 2 ? level.panel(n) : nullptr;
            ASSERT_EQ(panel != nullptr, n <= 2);
            const std::vector<engine::Transform*> none;
            for (engine::Transform* child : panel != nullptr ? panel->transform().children() : none) {
                engine::GameObject& part = child->gameObject();
                if (part.name().starts_with("HeroesSpells")) continue;
                const ui::Rect box = BoxOf(part);
                if (InPurseRow(part)) {
                    EXPECT_GT(box.min.y, screen.max.y - 80) << part.name() << " along the top";
                    if (left) {
                        EXPECT_LT(box.max.x, wave.min.x) << part.name() << " left of the wave label";
                    } else {
                        EXPECT_GT(box.min.x, wave.max.x) << part.name() << " right of the wave label";
                        EXPECT_LT(box.max.x, pause.min.x) << part.name() << " left of the pause button";
                    }
                } else {
                    EXPECT_LT(box.max.y, screen.min.y + 300) << part.name() << " at the bottom";
                    EXPECT_GT(box.min.x, left ? fire.max.x : middle) << part.name() << " between the fire buttons, on its side";
                    EXPECT_LT(box.max.x, left ? middle : fire.min.x) << part.name();
                    buttons.push_back(&part);
                }
            }
            for (const engine::GameObject* button : buttons) {
                if (!IsButton(*button)) continue;
                const ui::Rect box = BoxOf(*button);
                EXPECT_GE(std::min(box.max.x - box.min.x, box.max.y - box.min.y), 56) << button->name() << " is big enough to touch";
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
