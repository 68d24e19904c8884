// Barricades bought on a player's panel: the panel hands its player and hero to the purchase
// button, the keys of each player press that player's buttons, and the shop toggle cancels a
// barricade that waits for confirmation. The counter of the panel shows that player's purse.

#include "defences/MoneyScr.h"
#include "heroes/AcceptCancelScr.h"
#include "heroes/BarricadePanel.h"
#include "heroes/BuyBarricadeScr.h"
#include "hud/ShopScr.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace holdout::hudtest {
namespace {

/// A builder of player `number` with his panel, the shop open and `money` in his purse; the
/// other player's purse holds 1000 so that a payment from the wrong purse shows.
struct BarricadeShop {
    // The purses are filled before the first frame, and the shop is opened with the player's own
    // key, so each test begins with the purchase button on show.
    BarricadeShop(int number, float money) : player(number), hero(w.AddBuilder(number)), panel(w.AddPanel(number)) {
        purse() = money;
        other() = 1000;
        w.Frames(1);
        Key("Shop");
        // A non-fatal check, because gtest's ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(buy().activeSelf()) << "the shop opens the barricade purchase";
        w.Frames(1);
    }
    // Player 1 pays from Money and player 2 from Money2. Returning a reference lets the
    // constructor fill the purse and the tests read it through the same call.
    float& purse() { return player == 1 ? w.general->Money : w.general->Money2; }
    float& other() { return player == 1 ? w.general->Money2 : w.general->Money; }
    engine::GameObject& buy() { return w.Part(panel, "BarricadeBt"); }
    engine::GameObject& accept() { return w.Part(panel, "AcceptBt"); }
    engine::GameObject& cancel() { return w.Part(panel, "CancelBt"); }
    /// Taps the key `name` of this player and runs the frame.
    void Key(const std::string& name) {
        // Keys carry the player's number, so "Shop" becomes "Shop1" or "Shop2".
        w.script->TapButton(name + std::to_string(player));
        w.Frames(1);
    }
    /// Whether the panel waits for a confirm: confirm and cancel shown, purchase hidden.
    bool Waiting() { return accept().activeSelf() && cancel().activeSelf() && !buy().activeSelf(); }

    // Members are initialised in this order, and hero and panel are made by calls on w with the
    // number, so player and w have to stay above them.
    int player;
    HudTestWorld w;
    HeroScr& hero;
    PlayerInterfaceScr& panel;
};

TEST(PanelBarricades, ThePanelIsTheBarricadeButtonsPanel) {
    HudTestWorld w;
    // Player 2 is used on purpose: a number left at 1 would show up here.
    HeroScr& hero2 = w.AddBuilder(2);
    PlayerInterfaceScr& panel = w.AddPanel(2);
    w.Frames(1);
    w.Button<ShopScr>(panel, "ShopBt").ClickButton();
    w.Frames(1);
    const auto& buy = w.Button<BuyBarricadeScr>(panel, "BarricadeBt");
    EXPECT_EQ(buy.HeroObj.get(), &hero2.gameObject());
    EXPECT_EQ(buy.HeroNumber, 2);
    // The button knows its panel only through the interface, so the cast checks that the object
    // behind it is this very panel.
    EXPECT_EQ(dynamic_cast<PlayerInterfaceScr*>(buy.panel()), &panel);

    const BarricadePanel* asPanel = BarricadePanel::On(&panel.gameObject());
    // Fatal, since the lines below dereference the pointer.
    ASSERT_EQ(asPanel, &panel);
    EXPECT_EQ(asPanel->PanelHeroNumber(), 2);
    EXPECT_EQ(asPanel->PanelHero(), &hero2.gameObject());
    EXPECT_EQ(asPanel->BuyBarricadeButton(), &w.Part(panel, "BarricadeBt"));
    EXPECT_EQ(asPanel->AcceptBuildButton(), &w.Part(panel, "AcceptBt"));
    EXPECT_EQ(asPanel->CancelBuildButton(), &w.Part(panel, "CancelBt"));
}

TEST(PanelBarricades, BuyPreviewConfirmBuildsTheBarricadeAndKeepsTheMoney) {
    for (int player : {1, 2}) {
        SCOPED_TRACE("player " + std::to_string(player));
        BarricadeShop shop(player, 50);
        // The purchase takes the dearest level the purse can pay: 50 covers the 45 of level 2 and
        // leaves 5. ConstructIndex counts from 0, so level 2 is index 1 and becomes "Barricade1".
        shop.Key("BuyBarricade");
        EXPECT_FLOAT_EQ(shop.purse(), 5) << "50 buys level 2 at 45";
        EXPECT_FLOAT_EQ(shop.other(), 1000);
        ASSERT_NE(shop.hero.PendingPreview(), nullptr);
        EXPECT_EQ(shop.hero.ConstructIndex, 1);
        EXPECT_TRUE(shop.Waiting());
        // Copied now, because the preview is gone after the confirm and the finished barricade
        // must stand at the same x.
        const engine::Vector3 at = shop.hero.PendingPreview()->transform().position();

        shop.Key("AcceptBuild");
        EXPECT_EQ(shop.w.Count("Barricade1(Clone)"), 1);
        engine::GameObject* built = shop.w.world->Find("Barricade1(Clone)");
        ASSERT_NE(built, nullptr);
        EXPECT_FLOAT_EQ(built->transform().position().x, at.x);
        EXPECT_EQ(shop.hero.PendingPreview(), nullptr);
        EXPECT_FLOAT_EQ(shop.purse(), 5) << "a confirmed barricade stays paid";
        // Cue 18 is heard once over the purchase and the confirm together.
        EXPECT_EQ(shop.w.Played(18), 1);
        EXPECT_FALSE(shop.accept().activeSelf());
        EXPECT_FALSE(shop.cancel().activeSelf());
        EXPECT_TRUE(shop.buy().activeSelf());

        // Were the hidden cancel button to answer its key, a barricade already built would be
        // refunded and the purse would go back to 50.
        shop.Key("CancelBuild");
        EXPECT_FLOAT_EQ(shop.purse(), 5) << "the cancel key does nothing once the pair is hidden";
    }
}

TEST(PanelBarricades, CancelRemovesThePreviewAndRefunds) {
    for (int player : {1, 2}) {
        SCOPED_TRACE("player " + std::to_string(player));
        // 70 pays for index 2 at 60 and leaves 10; cancelling returns the full 60.
        BarricadeShop shop(player, 70);
        shop.Key("BuyBarricade");
        EXPECT_FLOAT_EQ(shop.purse(), 10);
        EXPECT_EQ(shop.hero.ConstructIndex, 2);
        shop.Key("CancelBuild");
        EXPECT_FLOAT_EQ(shop.purse(), 70);
        EXPECT_FLOAT_EQ(shop.other(), 1000);
        EXPECT_EQ(shop.hero.PendingPreview(), nullptr);
        // PendingPreview is already null here. The extra frame lets a removal that waits for the
        // end of a frame finish before objects are counted by name.
        shop.w.Frames(1);
        EXPECT_EQ(shop.w.Count("Preview2(Clone)"), 0);
        EXPECT_EQ(shop.w.Count("Barricade2(Clone)"), 0);
        EXPECT_FALSE(shop.Waiting());
        EXPECT_TRUE(shop.buy().activeSelf());
    }
}

TEST(PanelBarricades, KeysPressOnlyTheirPlayersShownButtons) {
    HudTestWorld w;
    HeroScr& hero1 = w.AddBuilder(1);
    HeroScr& hero2 = w.AddBuilder(2);
    PlayerInterfaceScr& panel1 = w.AddPanel(1);
    // Player 2 gets a panel as well, so that his keys have buttons of their own and the checks
    // below are not met merely because nothing listens.
    w.AddPanel(2);
    w.general->Money = 100;
    w.general->Money2 = 100;
    w.Frames(1);

    // A key reaches only a button that is shown, so with the shop closed the tap neither buys nor
    // takes money.
    w.script->TapButton("BuyBarricade1");
    w.Frames(1);
    EXPECT_EQ(hero1.PendingPreview(), nullptr) << "the purchase is hidden while the shop is closed";
    EXPECT_FLOAT_EQ(w.general->Money, 100);

    w.script->TapButton("Shop1");
    w.Frames(1);
    w.script->TapButton("BuyBarricade2");
    w.Frames(1);
    EXPECT_EQ(hero2.PendingPreview(), nullptr) << "player 2's shop is still closed";
    w.script->TapButton("BuyBarricade1");
    w.Frames(1);
    ASSERT_NE(hero1.PendingPreview(), nullptr);
    // 100 is more than enough for index 2 at 60, and 40 is left.
    EXPECT_FLOAT_EQ(w.general->Money, 40);

    // Both of player 2's keys go into the same frame: a confirm or a cancel reaching the wrong
    // hero would clear the preview.
    w.script->TapButton("AcceptBuild2");
    w.script->TapButton("CancelBuild2");
    w.Frames(1);
    EXPECT_NE(hero1.PendingPreview(), nullptr) << "player 2's keys leave player 1's barricade alone";
    EXPECT_FLOAT_EQ(w.general->Money, 40);

    // The pause holds for just the frame of the tap and is lifted again, so that the next step
    // fails because of the blocker and not because of the pause.
    w.general->isPaused = true;
    w.script->TapButton("AcceptBuild1");
    w.Frames(1);
    EXPECT_NE(hero1.PendingPreview(), nullptr) << "no confirm while the game is paused";
    w.general->isPaused = false;

    // A blocked spot cannot be confirmed; the key does nothing until it is free.
    w.AddBlocker(hero1.PendingPreview()->transform().position());
    // Gives the preview a frame to notice the blocker before the confirm key is tapped.
    w.Frames(1);
    w.script->TapButton("AcceptBuild1");
    w.Frames(1);
    EXPECT_EQ(w.Count("Barricade2(Clone)"), 0);
    // The refused confirm leaves the pair of buttons in place, so the player can still confirm
    // later or cancel.
    EXPECT_TRUE(w.Part(panel1, "AcceptBt").activeSelf());
}

TEST(PanelBarricades, ClosingTheShopCancelsAWaitingBarricade) {
    BarricadeShop shop(1, 50);
    auto& toggle = shop.w.Button<ShopScr>(shop.panel, "ShopBt");
    toggle.ClickButton();  // closed with nothing waiting: nothing to give back
    EXPECT_FLOAT_EQ(shop.purse(), 50);
    // Opens the shop again, since the purchase button has to be shown for the key below.
    toggle.ClickButton();

    shop.Key("BuyBarricade");
    ASSERT_TRUE(shop.Waiting());
    // The click takes effect at once, with no frame in between: the purse goes from 5 back to 50
    // and the preview is dropped.
    toggle.ClickButton();
    EXPECT_FLOAT_EQ(shop.purse(), 50);
    EXPECT_EQ(shop.hero.PendingPreview(), nullptr);
    EXPECT_FALSE(shop.accept().activeSelf());
    EXPECT_FALSE(shop.cancel().activeSelf());
    // Order matters when closing: a cancel by itself shows the purchase button again, so it has to
    // be hidden after the refund.
    EXPECT_FALSE(shop.buy().activeSelf()) << "the closed shop hides the purchase again";
    EXPECT_FALSE(shop.w.Part(shop.panel, "BuyWeaponBt").activeSelf());
}

TEST(PanelBarricades, ClosingTheShopInThePurchaseFrameStillRefunds) {
    // The confirm and cancel buttons have not started yet when the shop closes right after the
    // purchase in the same frame.
    BarricadeShop shop(2, 30);
    // Clicked directly instead of through Key, which would run a frame and let the new buttons
    // start. The 30 is spent in full and has to come back in full.
    shop.w.Button<BuyBarricadeScr>(shop.panel, "BarricadeBt").ClickButton();
    EXPECT_FLOAT_EQ(shop.purse(), 0);
    shop.w.Button<ShopScr>(shop.panel, "ShopBt").ClickButton();
    EXPECT_FLOAT_EQ(shop.purse(), 30);
    EXPECT_EQ(shop.hero.PendingPreview(), nullptr);
    EXPECT_FALSE(shop.accept().activeSelf());
}

TEST(MoneyScr, ShowsThePurseOfItsPanelsPlayerInWholeCoins) {
    struct Case {
        float money;
        float money2;
        const char* shown1;
        const char* shown2;
    };
    // Fractions are cut off, not rounded: 29.9 shows 29. The last row covers values that a plain
    // conversion to an integer cannot handle: NaN shows 0 and 1e30 is held at 1000000000.
    const Case cases[] = {
        {0, 0, "0", "0"},
        {27, 130, "27", "130"},
        {29.9f, 45.5f, "29", "45"},
        {std::numeric_limits<float>::quiet_NaN(), 1e30f, "0", "1000000000"},
    };
    HudTestWorld w;
    w.AddHero(1);
    w.AddHero(2);
    PlayerInterfaceScr& panel1 = w.AddPanel(1);
    PlayerInterfaceScr& panel2 = w.AddPanel(2);
    // A counter on no panel counts for player 1.
    engine::GameObject& loose = w.world->CreateObject("LooseCounter");
    loose.AddComponent<MoneyScr>();
    // The counter writes into a text on its child "Tx"; the label is kept here to be compared with
    // player 1's purse below.
    auto& looseLabel = w.world->CreateObject("Tx", &loose.transform()).AddComponent<ui::Text>();
    auto label = [&](PlayerInterfaceScr& p) -> const std::string& {
        return w.Part(p, "MoneyTx").GetComponent<ui::Text>()->text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown1) + " / " + c.shown2);
        w.general->Money = c.money;
        w.general->Money2 = c.money2;
        // The labels are refreshed by the frame, so the purses have to be set before it. The same
        // counters run through all the rows and must follow each change.
        w.Frames(1);
        EXPECT_EQ(label(panel1), c.shown1);
        EXPECT_EQ(label(panel2), c.shown2);
        EXPECT_EQ(looseLabel.text, c.shown1);
    }
    // The counter on panel 2 takes its number from the panel, as no test code sets it.
    EXPECT_EQ(w.Part(panel2, "MoneyObj").GetComponent<MoneyScr>()->PlayerNumber(), 2);
}

}  // namespace
}  // namespace holdout::hudtest
