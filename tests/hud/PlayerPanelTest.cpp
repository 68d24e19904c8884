/*
 * Checks the panel as a whole: how it finds the hero of its player, what it shows for that hero,
 * and how the shop button and the keys act on it. A panel is bound during the first frame after it
 * is added, so the tests add heroes, add panels, run a frame and only then look. ShopScr closes
 * the purchase buttons in that same frame, which the later steps count on.
 */
#include "heroes/HeroScr.h"
#include "hud/BuyAmmoBtScr.h"
#include "hud/ChangeWeaponHeroScr.h"
#include "hud/PlayerInterfaceScr.h"
#include "hud/ShopScr.h"
#include "platform/ui/Button.h"
#include "tests/hud/HudTestWorld.h"

#include <gtest/gtest.h>

namespace holdout::hudtest {
namespace {

TEST(PlayerInterfaceScr, BindsTheHeroOfItsPlayerAndItsSpellBar) {
    HudTestWorld w;
    // The two heroes differ in type, so a panel bound to the wrong one would show the wrong spell
    // bar.
    HeroScr& hero1 = w.AddHero(1, {{"TypeOfHero", 3}, {"WeaponsCost", {0, 50, 90}}});
    HeroScr& hero2 = w.AddHero(2, {{"TypeOfHero", 2}});
    PlayerInterfaceScr& panel1 = w.AddPanel(1);
    PlayerInterfaceScr& panel2 = w.AddPanel(2);
    w.Frames(1);

    EXPECT_EQ(panel1.HeroObj.get(), &hero1.gameObject());
    EXPECT_EQ(panel2.HeroObj.get(), &hero2.gameObject());
    EXPECT_EQ(panel1.WeaponsCost, (std::vector<std::int32_t>{0, 50, 90}));
    EXPECT_EQ(hero1.AmmoBuyObj.get(), &w.Part(panel1, "BuyAmmoBt"));
    EXPECT_FALSE(w.Part(panel1, "BuyAmmoBt").activeSelf()) << "hidden while the reserve is full";
    EXPECT_EQ(w.Button<BuyAmmoBtScr>(panel2, "BuyAmmoBt").HeroNumber, 2);
    EXPECT_EQ(w.Button<ChangeWeaponHeroScr>(panel1, "ChangeWeaponBt")._HeroScr.get(), &hero1);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(w.Part(panel1, "Bar" + std::to_string(k)).activeSelf(), k == 3) << "bar " << k;
        EXPECT_EQ(w.Part(panel2, "Bar" + std::to_string(k)).activeSelf(), k == 2) << "bar " << k;
    }
}

TEST(PlayerInterfaceScr, SwitchesOffWhenItsPlayerIsNotInTheLevel) {
    HudTestWorld w;
    w.AddHero(1);
    PlayerInterfaceScr& panel2 = w.AddPanel(2);
    w.Frames(2);
    EXPECT_FALSE(panel2.gameObject().activeSelf());
}

// The limit is a whole number: 100 / 3 is cut to 33, and the button shows below it. A reserve of
// 33 is therefore still enough although it is less than 33.33, while 32 is not.
TEST(PlayerInterfaceScr, ShowsTheAmmoButtonBelowAThirdOfTheReserve) {
    struct Case {
        std::int32_t reserve;
        bool shown;
    };
    for (const Case& c : {Case{33, false}, Case{32, true}, Case{0, true}}) {
        HudTestWorld w;
        HeroScr& hero = w.AddHero(1, {{"WeaponMaxAmmo", {99, 100, 50, 50, 50, 50}}});
        PlayerInterfaceScr& panel = w.AddPanel(1);
        w.Frames(1);
        hero.Weapon = 2;
        // Weapons count from 1 and reserves from 0, so weapon 2 uses slot 1.
        hero.WeaponAmmo[1] = c.reserve;
        w.Frames(1);
        EXPECT_EQ(panel.CurWeaponIndex, 2);
        EXPECT_EQ(w.Button<BuyAmmoBtScr>(panel, "BuyAmmoBt").BuyIndex, 1);
        EXPECT_EQ(w.Part(panel, "BuyAmmoBt").activeSelf(), c.shown) << "reserve " << c.reserve << " of 100";
    }
}

TEST(ShopScr, StartsTheOppositeWayAndTogglesThePurchaseButtons) {
    HudTestWorld w;
    w.AddHero(1);
    PlayerInterfaceScr& panel = w.AddPanel(1);
    w.Frames(1);
    engine::GameObject& weapon = w.Part(panel, "BuyWeaponBt");
    engine::GameObject& barricade = w.Part(panel, "BarricadeBt");
    EXPECT_FALSE(weapon.activeSelf()) << "shown in the scene, so closed by the first toggle";
    EXPECT_FALSE(barricade.activeSelf());
    // The toggle at the start makes the click sound as well, so two more clicks bring the count to
    // 3.
    EXPECT_EQ(w.Played(25), 1);

    w.Button<ShopScr>(panel, "ShopBt").ClickButton();
    EXPECT_TRUE(weapon.activeSelf());
    EXPECT_TRUE(barricade.activeSelf());
    w.Button<ShopScr>(panel, "ShopBt").ClickButton();
    EXPECT_FALSE(weapon.activeSelf());
    EXPECT_FALSE(barricade.activeSelf());
    EXPECT_EQ(w.Played(25), 3);
}

TEST(KeyButtonScr, PressesShownClickableButtonsOfItsOwnPlayer) {
    HudTestWorld w;
    w.AddHero(1);
    w.AddHero(2);
    PlayerInterfaceScr& panel1 = w.AddPanel(1);
    PlayerInterfaceScr& panel2 = w.AddPanel(2);
    w.Frames(1);
    engine::GameObject& weapon1 = w.Part(panel1, "BuyWeaponBt");
    engine::GameObject& weapon2 = w.Part(panel2, "BuyWeaponBt");

    // The key's name is the button's name followed by the player's number, which keeps the two
    // panels apart.
    w.script->TapButton("Shop2");
    w.Frames(1);
    EXPECT_FALSE(weapon1.activeSelf());
    EXPECT_TRUE(weapon2.activeSelf()) << "Shop2 opens the second panel only";

    w.Part(panel1, "ShopBt").GetComponent<ui::Button>()->interactable = false;
    w.script->TapButton("Shop1");
    w.Frames(1);
    EXPECT_FALSE(weapon1.activeSelf()) << "a switched-off button ignores its key";

    w.general->isPaused = true;
    w.script->TapButton("Shop2");
    w.Frames(1);
    // The second shop is open at this point; had the key worked, it would have closed it.
    EXPECT_TRUE(weapon2.activeSelf()) << "keys do nothing while the game is paused";
    w.general->isPaused = false;

    // A hidden button ignores its key: the weapon cannot be bought with the shop closed.
    w.general->Money = 1000;
    // The first shop is still closed because its key was ignored above. With 1000 in the purse,
    // money is not what stops the purchase.
    w.script->TapButton("BuyWeapon1");
    w.Frames(1);
    EXPECT_EQ(panel1.WeaponLevel, 1);
    EXPECT_EQ(w.general->Money, 1000);
}

}  // namespace
}  // namespace holdout::hudtest
