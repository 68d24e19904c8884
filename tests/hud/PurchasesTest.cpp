/*
 * Checks what the panel's purchase buttons do to the purse, the hero and their own looks. The Shop
 * fixture supplies a player with the purchases already open, and each test then sets money, weapon
 * level or reserve. Buttons act at once when called, but their label, picture and clickable state
 * are refreshed by updates, so a frame must run before these are read. The weapon level on the
 * panel is the highest weapon owned, while the hero holds the one in use.
 */
#include "heroes/HeroScr.h"
#include "hud/BuyAmmoBtScr.h"
#include "hud/BuyWeaponScr.h"
#include "hud/ChangeWeaponHeroScr.h"
#include "hud/PlayerInterfaceScr.h"
#include "hud/ShopScr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudTestWorld.h"

#include <gtest/gtest.h>

namespace holdout::hudtest {
namespace {

const engine::Color kRed{1, 0, 0, 1};
// Matches the colour given to the labels in the panel template, so it means that the label was
// left as it was.
const engine::Color kGreen{0, 1, 0, 1};

// The price label must be the button's first child, which the panel template provides for the
// buttons used here.
ui::Text& Label(engine::GameObject& button) { return *button.transform().GetChild(0)->gameObject().GetComponent<ui::Text>(); }
bool Clickable(engine::GameObject& button) { return button.GetComponent<ui::Button>()->interactable; }
std::string Picture(engine::GameObject& button) { return button.GetComponent<ui::Image>()->sprite.name; }

struct Shop {
    HudTestWorld w;
    HeroScr* hero = nullptr;
    PlayerInterfaceScr* panel = nullptr;

    // For player 2 a hero for player 1 is added first, so the second purse is tested with both
    // players in the level.
    explicit Shop(int player = 1, const nlohmann::json& heroFields = nlohmann::json::object()) {
        if (player != 1) w.AddHero(1);
        hero = &w.AddHero(player, heroFields);
        panel = &w.AddPanel(player);
        // The first frame makes ShopScr close the purchases. Without it the click below would not
        // be the one that opens them.
        w.Frames(1);
        w.Button<ShopScr>(*panel, "ShopBt").ClickButton();  // open the purchases
        w.Frames(2);
    }
    engine::GameObject& part(const std::string& name) { return w.Part(*panel, name); }
    BuyWeaponScr& weapon() { return w.Button<BuyWeaponScr>(*panel, "BuyWeaponBt"); }
    ChangeWeaponHeroScr& cycle() { return w.Button<ChangeWeaponHeroScr>(*panel, "ChangeWeaponBt"); }
    BuyAmmoBtScr& ammo() { return w.Button<BuyAmmoBtScr>(*panel, "BuyAmmoBt"); }
};

TEST(BuyWeaponScr, BuysTheNextWeaponAndHandsItToTheHero) {
    Shop s;
    s.w.general->Money = 100;
    s.w.Frames(1);
    engine::GameObject& button = s.part("BuyWeaponBt");
    EXPECT_EQ(Label(button).text, "70");
    EXPECT_EQ(Label(button).color, kGreen) << "affordable: the label keeps its colour";
    EXPECT_EQ(Picture(button), "On");
    EXPECT_TRUE(Clickable(button));

    button.GetComponent<ui::Button>()->Click();
    s.w.Frames(1);
    EXPECT_FLOAT_EQ(s.w.general->Money, 30);
    EXPECT_EQ(s.panel->WeaponLevel, 2);
    EXPECT_EQ(s.hero->Weapon, 2);
    EXPECT_EQ(s.cycle().WeaponVal, 2);
    EXPECT_EQ(s.weapon().WeaponToShow, 3);
    // The button already offers weapon 3. Its price of 160 is more than the 30 left after 100 -
    // 70, so it turns red and switches off.
    EXPECT_EQ(Label(button).text, "160");
    EXPECT_EQ(Label(button).color, kRed);
    EXPECT_EQ(Picture(button), "Off");
    EXPECT_FALSE(Clickable(button));
    EXPECT_EQ(s.w.Played(18), 1);

    s.weapon().ClickButton();  // unaffordable: nothing happens
    EXPECT_FLOAT_EQ(s.w.general->Money, 30);
    EXPECT_EQ(s.panel->WeaponLevel, 2);
}

TEST(BuyWeaponScr, ShowsItsFinishedStateOnceEveryWeaponIsBought) {
    Shop s;
    s.w.general->Money = 10000;
    // The hero starts with weapon 1, so five purchases reach weapon 6, the last one.
    for (int i = 0; i < 5; ++i) {
        s.weapon().ClickButton();
        s.w.Frames(1);
    }
    engine::GameObject& button = s.part("BuyWeaponBt");
    EXPECT_EQ(s.panel->WeaponLevel, 6);
    EXPECT_EQ(s.hero->Weapon, 6);
    EXPECT_FLOAT_EQ(s.w.general->Money, 10000 - (70 + 160 + 350 + 680 + 1250));
    // Child 0 is the price, child 2 the coin and child 3 the finished mark.
    EXPECT_FALSE(button.transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(button.transform().GetChild(2)->gameObject().activeSelf());
    EXPECT_TRUE(button.transform().GetChild(3)->gameObject().activeSelf());
    EXPECT_EQ(Picture(button), "On");
    EXPECT_FALSE(Clickable(button));
    s.w.Frames(3);
    EXPECT_FALSE(Clickable(button)) << "stays disabled";
    s.weapon().ClickButton();
    // One past the last weapon marks that nothing is left to buy, and a further click must not
    // raise it.
    EXPECT_EQ(s.weapon().WeaponToShow, 7);
}

TEST(BuyWeaponScr, SecondPlayerPaysFromTheSecondPurse) {
    Shop s(2);
    // The first purse could pay as well, so charging the wrong one would show up here.
    s.w.general->Money = 500;
    s.w.general->Money2 = 80;
    // No frame has run since the purse was filled, so the purchase has to go by the current money
    // and not by the button's last look.
    s.weapon().ClickButton();
    EXPECT_FLOAT_EQ(s.w.general->Money, 500);
    EXPECT_FLOAT_EQ(s.w.general->Money2, 10);
    EXPECT_EQ(s.hero->Weapon, 2);
}

TEST(ChangeWeaponHeroScr, CyclesThroughTheOwnedWeapons) {
    Shop s;
    s.panel->WeaponLevel = 3;
    std::vector<std::int32_t> seen;
    for (int i = 0; i < 4; ++i) {
        s.cycle().ClickButton();
        seen.push_back(s.hero->Weapon);
    }
    // Starts from weapon 1 and wraps after the highest weapon owned, not after the last one that
    // exists.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{2, 3, 1, 2}));
}

TEST(ChangeWeaponHeroScr, LeavesADeadOrReloadingHeroAloneButStillClicks) {
    for (const char* state : {"dead", "reloading"}) {
        Shop s;
        s.panel->WeaponLevel = 3;
        (std::string(state) == "dead" ? s.hero->isDie : s.hero->Reloading) = true;
        // Opening the shop has already made this sound, so only the increase is compared.
        const int clicks = s.w.Played(25);
        s.cycle().ClickButton();
        EXPECT_EQ(s.hero->Weapon, 1) << state;
        EXPECT_EQ(s.cycle().WeaponVal, 1) << state;
        EXPECT_EQ(s.w.Played(25), clicks + 1) << state;
    }
}

TEST(BuyAmmoBtScr, FillsTheReserveUpToItsCapAndHides) {
    Shop s(1, {{"WeaponMaxAmmo", {99, 100, 50, 50, 50, 50}}, {"AmmoCosts", {0, 7, 11}}, {"AmmoCount", {0, 7, 12}}});
    s.w.general->Money = 50;
    s.panel->WeaponLevel = 2;
    s.cycle().ClickButton();  // weapon 2
    // Weapon 2 uses slot 1 of the reserves, costs and amounts. 20 is below a third of 100, so the
    // button appears.
    s.hero->WeaponAmmo[1] = 20;
    s.w.Frames(2);
    engine::GameObject& button = s.part("BuyAmmoBt");
    ASSERT_TRUE(button.activeSelf());
    EXPECT_FLOAT_EQ(s.ammo().Cost, 7);
    EXPECT_EQ(Label(button).text, "7");
    EXPECT_EQ(Label(button).color.a, 1) << "the start colour is made opaque";
    EXPECT_TRUE(Clickable(button));

    s.ammo().ClickBuy();
    // 20 + 7 = 27 rounds, paid with 50 - 7 = 43 left.
    EXPECT_EQ(s.hero->WeaponAmmo[1], 27);
    EXPECT_FLOAT_EQ(s.w.general->Money, 43);
    EXPECT_EQ(s.w.Played(18), 1);

    // 95 + 7 would be 102, above the cap of 100.
    s.hero->WeaponAmmo[1] = 95;
    s.ammo().ClickBuy();
    EXPECT_EQ(s.hero->WeaponAmmo[1], 100) << "capped";
    s.w.Frames(1);
    EXPECT_FALSE(button.activeSelf()) << "a full reserve hides the button";
}

TEST(BuyAmmoBtScr, RefusesWhenThePlayerCannotPay) {
    Shop s(1, {{"WeaponMaxAmmo", {99, 100, 50, 50, 50, 50}}, {"AmmoCosts", {0, 7, 11}}});
    s.w.general->Money = 5;
    s.panel->WeaponLevel = 2;
    s.cycle().ClickButton();
    s.hero->WeaponAmmo[1] = 10;
    s.w.Frames(2);
    engine::GameObject& button = s.part("BuyAmmoBt");
    EXPECT_FALSE(Clickable(button));
    EXPECT_EQ(Label(button).color, kRed);
    EXPECT_EQ(Picture(button), "Off");
    // Called directly, past the switched-off button, so the refusal has to come from ClickBuy
    // itself.
    s.ammo().ClickBuy();
    EXPECT_EQ(s.hero->WeaponAmmo[1], 10);
    EXPECT_FLOAT_EQ(s.w.general->Money, 5);
}

TEST(BuyAmmoBtScr, PriceFollowsTheHeldWeaponNotTheCycleButton) {
    Shop s(1, {{"WeaponMaxAmmo", {99, 100, 50, 50, 50, 50}}, {"AmmoCosts", {0, 7, 11}}, {"AmmoCount", {0, 7, 12}}});
    s.w.general->Money = 100;
    s.panel->WeaponLevel = 3;
    s.cycle().ClickButton();
    s.cycle().ClickButton();  // the button stands at weapon 3
    // The cycle button still stands at weapon 3, whose slot 2 holds a price of 11 and an amount of
    // 12. Using it would leave 89 in the purse, so the checks below tell the two weapons apart.
    s.hero->Weapon = 2;       // a supply box switched the hero back
    s.hero->WeaponAmmo[1] = 10;
    s.w.Frames(2);
    EXPECT_FLOAT_EQ(s.ammo().Cost, 7);
    s.ammo().ClickBuy();
    EXPECT_EQ(s.hero->WeaponAmmo[1], 17) << "weapon 2's reserve gets weapon 2's quantity";
    EXPECT_FLOAT_EQ(s.w.general->Money, 93) << "at weapon 2's price";
}

}  // namespace
}  // namespace holdout::hudtest
