/*
 * Checks how a player buys a barricade from the panel: the offer follows the purse, buying takes
 * the money and opens a preview, and the accept and cancel buttons then settle it. The three
 * buttons share state through the hero, which holds the pending preview and the sum spent, and
 * through the purses in the general object. Buying hides the buy button and shows the other two
 * until one of them takes effect. Most tests click directly and then run frames where the panel or
 * the world has to catch up.
 */
#include "tests/heroes/ConstructionTestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace holdout::herotest {
namespace {

// Relies on the order of the button's children: the price text is the first and the level picture
// the second, as Picture expects.
const ui::Text& Price(const BuyBarricadeScr& b) {
    return *b.gameObject().transform().GetChild(0)->gameObject().GetComponent<ui::Text>();
}

const std::string& Picture(const BuyBarricadeScr& b) {
    return b.gameObject().transform().GetChild(1)->gameObject().GetComponent<ui::Image>()->sprite.name;
}

/// A builder of one player with his panel and some money in his purse, one frame in.
struct Shop {
    // Members are built in the order they are declared, so the world must stay ahead of the hero
    // and the panel that are made from it. The purse is filled before the first frame, so the
    // panel's first offer already reflects the money.
    Shop(std::int32_t number, float money) : player(number), hero(w.AddBuilder(number)), p(w.AddPanel(hero, number)) {
        purse() = money;
        w.Frames(1);
    }
    // Player 1 pays from Money and any other number from Money2. The result is a reference, so
    // assigning to it changes the purse itself.
    float& purse() { return player == 1 ? w.general->Money : w.general->Money2; }

    // The tests unpack a Shop by position as player, w, hero and p, so reordering or adding
    // members here breaks those bindings.
    std::int32_t player;
    ConstructionTestWorld w;
    HeroScr& hero;
    Panel p;
};

TEST(BuyBarricadeScr, OffersTheBestLevelThePlayerCanAfford) {
    struct OfferCase {
        const char* name;
        std::int32_t player;
        float money;
        std::vector<std::int32_t> costs;
        std::int32_t level;
        const char* price;
        bool affordable;
    };
    // The scan goes up the prices and stops at the first one above the purse. With 60 and prices
    // 30, 70, 60 it takes 30, fails on 70 and stays at level 1, although the last 60 could be
    // paid. When even the first price is too high, level 1 is still shown, but switched off.
    const OfferCase cases[] = {
        {"50 buys level 2", 1, 50, {30, 45, 60}, 2, "45", true},
        {"60 buys level 3", 1, 60, {30, 45, 60}, 3, "60", true},
        {"20 buys nothing", 1, 20, {30, 45, 60}, 1, "30", false},
        {"the scan stops at the first price out of reach", 1, 60, {30, 70, 60}, 1, "30", true},
        {"player 2 pays from the second purse", 2, 50, {30, 45, 60}, 2, "45", true},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        Shop shop(c.player, c.money);
        auto& [player, w, hero, p] = shop;
        p.buy->BarricadesCosts = c.costs;
        (c.player == 1 ? w.general->Money2 : w.general->Money) = 1000;
        // The other purse now holds 1000, enough for every price in the table, so a panel that
        // read the wrong purse would offer too high a level. This frame also makes the panel take
        // up the costs, which were set after the shop's first frame.
        w.Frames(1);
        EXPECT_EQ(p.buy->BarricadeLevel, c.level);
        EXPECT_EQ(Price(*p.buy).text, c.price);
        EXPECT_EQ(Picture(*p.buy), "Level" + std::to_string(c.level));
        EXPECT_EQ(p.buy->gameObject().GetComponent<ui::Image>()->sprite.name, c.affordable ? "On" : "Off");
        EXPECT_EQ(p.buy->gameObject().GetComponent<ui::Button>()->interactable, c.affordable);
        const engine::Color colour = c.affordable ? engine::Color{0, 0, 1, 1} : engine::Color{1, 0, 0, 1};
        EXPECT_EQ(Price(*p.buy).color, colour);
    }
}

TEST(BuyBarricadeScr, BuyingTakesTheMoneyAndCancelGivesItBack) {
    Shop shop(1, 50);
    auto& [player, w, hero, p] = shop;
    p.buy->ClickButton();
    // From 50 the best affordable level costs 45, which leaves 5. ConstructIndex counts from 0, so
    // level 2 is index 1.
    EXPECT_FLOAT_EQ(w.general->Money, 5);
    EXPECT_EQ(hero.SpendedMoney, 45);
    EXPECT_EQ(hero.ConstructIndex, 1);
    ASSERT_NE(hero.PendingPreview(), nullptr);
    EXPECT_FALSE(p.buy->gameObject().activeSelf());
    EXPECT_TRUE(p.accept->gameObject().activeSelf());
    EXPECT_TRUE(p.cancel->gameObject().activeSelf());
    w.Frames(1);

    p.cancel->ClickCancelButton();
    EXPECT_FLOAT_EQ(w.general->Money, 50);
    // CheckConstruct is true when the hero has nothing under construction, so here it shows that
    // the preview is gone.
    EXPECT_TRUE(hero.CheckConstruct());
    EXPECT_TRUE(p.buy->gameObject().activeSelf());
    EXPECT_FALSE(p.accept->gameObject().activeSelf());
    EXPECT_FALSE(p.cancel->gameObject().activeSelf());
    p.cancel->ClickCancelButton();
    EXPECT_FLOAT_EQ(w.general->Money, 50) << "refunded once";

    // Below the lowest price of 30, so the click must leave the purse, the hero and the buttons as
    // they were.
    w.general->Money = 20;
    w.Frames(1);
    p.buy->ClickButton();
    EXPECT_FLOAT_EQ(w.general->Money, 20) << "too dear: nothing bought";
    EXPECT_TRUE(hero.CheckConstruct());
    EXPECT_TRUE(p.buy->gameObject().activeSelf());
}

TEST(AcceptCancelScr, ConfirmBuildsOnAFreeSpotAndKeepsTheMoneySpent) {
    Shop shop(2, 100);
    auto& [player, w, hero, p] = shop;
    p.buy->ClickButton();
    // The obstacle stands where the preview is, which makes the spot count as occupied. The frames
    // after it let the preview notice this before the confirm click.
    engine::GameObject& wreck = w.AddBlocker({195, -200, 0});
    w.Frames(2);

    p.accept->ClickAcceptButton();
    EXPECT_NE(hero.PendingPreview(), nullptr) << "blocked: the click does nothing";
    EXPECT_TRUE(p.accept->gameObject().activeSelf());
    EXPECT_EQ(w.Played(18), 0);

    w.world->Destroy(&wreck);
    // The preview needs frames to see that the wreck is gone, and only then can the same click
    // succeed.
    w.Frames(2);
    p.accept->ClickAcceptButton();
    EXPECT_TRUE(hero.CheckConstruct());
    EXPECT_EQ(w.Played(18), 1);
    EXPECT_TRUE(p.buy->gameObject().activeSelf());
    EXPECT_FALSE(p.accept->gameObject().activeSelf());
    EXPECT_FALSE(p.cancel->gameObject().activeSelf());
    w.Frames(1);
    // The barricade is counted one frame after the confirmation. The 100 in the purse bought level
    // 3 for 60, leaving 40, and the object's name uses the index from 0, hence 2.
    EXPECT_EQ(w.Count("Barricade2(Clone)"), 1);
    engine::GameObject* burst = w.world->Find("Burst(Clone)");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().parent(), &p.panel->transform());
    EXPECT_FLOAT_EQ(burst->transform().position().x, 300);
    EXPECT_FLOAT_EQ(w.general->Money2, 40);
    p.cancel->ClickCancelButton();
    EXPECT_FLOAT_EQ(w.general->Money2, 40) << "a confirmed barricade is not refunded";
}

TEST(AcceptCancelScr, AfterExpiryConfirmDoesNothingButCancelStillRefunds) {
    Shop shop(1, 30);
    auto& [player, w, hero, p] = shop;
    p.buy->ClickButton();
    EXPECT_FLOAT_EQ(w.general->Money, 0);
    // Longer than a preview lasts, so it has expired by itself and the hero is free again. The
    // money is not returned at that moment: the purse stays at 0 until cancel is pressed.
    w.Seconds(8.5f);
    ASSERT_TRUE(hero.CheckConstruct());
    EXPECT_TRUE(p.accept->gameObject().activeSelf()) << "the pair waits for a press";

    p.accept->ClickAcceptButton();
    EXPECT_TRUE(p.accept->gameObject().activeSelf());
    EXPECT_EQ(w.Played(18), 0);
    p.cancel->ClickCancelButton();
    EXPECT_FLOAT_EQ(w.general->Money, 30);
    EXPECT_TRUE(p.buy->gameObject().activeSelf());
    EXPECT_FALSE(p.accept->gameObject().activeSelf());
    w.Frames(1);
    EXPECT_EQ(w.Count("Barricade0(Clone)"), 0);
}

}  // namespace
}  // namespace holdout::herotest
