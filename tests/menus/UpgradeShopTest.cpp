// The upgrade shop: HeroesSpellsScr, SpellScr and OkSpellBtScr together on a small Hero_level.

#include "menus/OkSpellBtScr.h"
#include "menus/SpellScr.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenuTestWorld.h"

#include <gtest/gtest.h>

#include <sstream>

namespace holdout {
namespace {

using menutest::MenuTestWorld;

/// Four hero panels. Hero 1 sells upgrade 5 for 50 and upgrade 0 for 30; heroes 2 to 4 sell
/// upgrade 2 for 40. A stray upgrade button sits outside any panel.
struct UpgradeShopTest : ::testing::Test, MenuTestWorld {
    UpgradeShopTest() : MenuTestWorld(Data::InMemory) {}

    // The text keys follow from the index: title val(2 * index + 100), description one higher, so
    // index 5 reads val110 and val111. The order of the children matters, since the selection test
    // takes child 2 as the mark. Their names carry the button's name, so each can be found alone.
    static std::string Upgrade(const std::string& name, int x, int index, int cost) {
        return R"({"name": ")" + name + R"(", "tag": "Spells", "components": [
              {"type": "RectTransform", "anchoredPosition": [)" + std::to_string(x) + R"(, 100], "sizeDelta": [80, 80]},
              {"type": "Image"}, {"type": "Button"},
              {"type": "ExecuteScriptScr", "exestruct": [{"_Object": "Self", "__Script": "SpellScr", "___Method": "SelectSpell", "____Parametr": ""}]},
              {"type": "SpellScr", "Index": )" + std::to_string(index) + R"(, "Cost": )" + std::to_string(cost) + R"(,
               "TitleNameIni": "val)" + std::to_string(index * 2 + 100) + R"(", "TextNameIni": "val)" + std::to_string(index * 2 + 101) + R"(",
               "OkSpellObj": "Canvas/OkSpellBt"}],
             "children": [{"name": ")" + name + R"(Price", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                          {"name": ")" + name + R"(Gem"}, {"name": ")" + name + R"(Mark", "active": false},
                          {"name": ")" + name + R"(Bought", "active": false}]})";
    }
    // Writes the stored values first and opens the scene last, so the scripts read them as they
    // start. An empty upgrades argument leaves the stored table as it is.
    void Open(int diamonds, int player, const std::string& heroes, const std::string& upgrades = "") {
        store->SetInt("Almazes", diamonds);
        store->SetString("SelectedHeroes", heroes);
        if (!upgrades.empty()) store->SetString("HeroUpgrades", upgrades);
        // Only indexes 0, 2 and 5 have texts here, the ones the panels sell; a button with another
        // index needs its own pair of lines.
        world->files().Put("text/lang.txt", "[en]\nval100=Armour\nval101=Hurts less.\nval104=Speed\nval105=Runs faster.\n"
                                            "val110=Spare\nval111=Does little.\n");
        PutTemplate("TestBurst", R"({"name": "TestBurst"})");
        std::string panels;
        for (int h = 2; h <= 4; ++h) {
            panels += R"(, {"name": "Hero)" + std::to_string(h) + R"(", "components": [{"type": "RectTransform"}], "children": [)" +
                      Upgrade("H" + std::to_string(h) + "Speed", -100, 2, 40) + "]}";
        }
        // Frame stands before the panels, so Hero1 to Hero4 are children 1 to 4 of Heroes. Keep
        // that order when adding objects.
        PutScene("Hero_level", GeneralObject(R"(, "HeroesScins": ["Look0", "Look1", "Look2", "Look3"], "CurrPlayerIdxUpgrade": )" +
                                             std::to_string(player)) +
                                   R"(, {"name": "GBtObj", "components": [{"type": "GBtScr"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Portrait", "components": [{"type": "SkeletonGraphic"}]},
              {"name": "Heroes", "components": [{"type": "RectTransform"}, {"type": "HeroesSpellsScr", "HeroUIObj": "Canvas/Portrait"}],
               "children": [{"name": "Frame"},
                 {"name": "Hero1", "components": [{"type": "RectTransform"}], "children": [)" +
                                   Upgrade("Spare", -100, 5, 50) + ", " + Upgrade("Armour", 100, 0, 30) + "]}" + panels + R"(]},
              )" + Upgrade("Stray", 300, 0, 10) + R"(,
              {"name": "DescrImg", "children": [{"name": "DescrTx", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
              {"name": "OkSpellBt", "components": [{"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [200, 60]},
                {"type": "Image"}, {"type": "Button"},
                {"type": "ExecuteScriptScr", "exestruct": [{"_Object": "Self", "__Script": "OkSpellBtScr", "___Method": "Buy", "____Parametr": ""}]},
                {"type": "OkSpellBtScr", "Particle": "TestBurst", "BuySo": "cue18"}]}]})");
        // Qualified because the Open of this fixture hides the one of the base.
        MenuTestWorld::Open("Hero_level");
    }
    // A failed ASSERT leaves only this helper, so the calling test goes on with its later checks.
    void PressAndRun(const std::string& name) {
        ASSERT_TRUE(Press(name)) << name;
        Frames(1);
    }
    // A panel that is in the scene but hidden counts as not shown, as the first test expects of
    // Hero1 to Hero3.
    bool Shown(const std::string& name) const { return world->Find(name) != nullptr; }
    bool BuyClickable() const { return At("OkSpellBt").GetComponent<ui::Button>()->interactable; }
    std::string Description() const { return At("DescrTx").GetComponent<ui::Text>()->text; }
    /// The stored upgrade table, value by value.
    std::vector<std::string> StoredUpgrades() const {
        std::vector<std::string> values;
        std::stringstream text(store->saved().GetString("HeroUpgrades", ""));
        for (std::string v; std::getline(text, v, '|');) values.push_back(v);
        return values;
    }
};

// Each entry is a hero counted from zero, so 0 still means a hero: player 0 gets Hero1, the panel
// with Spare and Armour.
constexpr const char* kNoHeroes = "0|0|0|0";

TEST_F(UpgradeShopTest, OnlyThePanelOfTheServedPlayersHeroShowsAndItsRowIsBought) {
    // Player 1 reads the second entry, 3, which counts from zero and so means Hero4, the portrait
    // Look3 and row 3 of the upgrade table.
    Open(100, 1, "0|3|0|0");
    EXPECT_TRUE(Shown("Frame"));
    for (int h = 1; h <= 3; ++h) EXPECT_FALSE(Shown("Hero" + std::to_string(h))) << h;
    EXPECT_TRUE(Shown("Hero4"));
    EXPECT_EQ(At("Portrait").GetComponent<skeleton::SkeletonGraphic>()->skeletonDataAsset.name, "Look3");
    EXPECT_EQ(At("H4Speed").GetComponent<SpellScr>()->heroNumber(), 4);

    PressAndRun("H4Speed");
    ASSERT_TRUE(BuyClickable());
    PressAndRun("OkSpellBt");
    // H4Speed costs 40, so 100 becomes 60. The loop then looks at column 2, its index, in each
    // row, so a purchase booked to another hero would show.
    EXPECT_EQ(general().Almazes, 60);
    for (std::size_t row = 0; row < general().HeroUpgrades.size(); ++row) {
        EXPECT_EQ(general().HeroUpgrades[row][2], row == 3 ? 1 : 0) << row;
    }
}

TEST_F(UpgradeShopTest, TooFewDiamondsShowTheTextButLeaveTheBuyButtonDead) {
    // One diamond less than the 50 that Spare costs, the closest amount that must still be
    // refused.
    Open(49, 0, kNoHeroes);
    EXPECT_FALSE(BuyClickable()) << "nothing is armed at the start";
    PressAndRun("Spare");
    EXPECT_EQ(Description(), "<color=yellow>Spare. </color>Does little.");
    EXPECT_FALSE(BuyClickable());
    PressAndRun("OkSpellBt");
    // Calls Buy past the disabled button, so Buy has to refuse by itself. The true result only
    // says that the call was taken, as the diamonds stay at 49.
    ASSERT_TRUE(At("OkSpellBt").GetComponent<OkSpellBtScr>()->Call("Buy"));
    EXPECT_EQ(general().Almazes, 49);
    EXPECT_EQ(general().HeroUpgrades[0][5], 0);
}

TEST_F(UpgradeShopTest, BuyingPaysStoresAndShowsTheUpgradeAsBought) {
    Open(120, 0, kNoHeroes);
    PressAndRun("Spare");
    ASSERT_TRUE(BuyClickable());
    // Taken before the purchase, because opening the shop may already have saved; only a rise
    // after this point counts.
    const int saves = store->saveCount();
    audio->ClearLog();
    PressAndRun("OkSpellBt");

    EXPECT_EQ(general().Almazes, 70);
    // The default of -1 makes a missing entry fail instead of passing for a stored amount.
    EXPECT_EQ(store->saved().GetInt("Almazes", -1), 70);
    EXPECT_GT(store->saveCount(), saves);
    const auto values = StoredUpgrades();
    ASSERT_EQ(values.size(), 120u);
    // The table is stored row after row, so hero 1's upgrade 5 is value 5; the other 119 must stay
    // "0".
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], i == 5 ? "1" : "0") << i;
    EXPECT_FALSE(Shown("SparePrice"));
    EXPECT_FALSE(Shown("SpareGem"));
    EXPECT_TRUE(Shown("SpareBought"));
    EXPECT_FALSE(BuyClickable());
    EXPECT_EQ(Heard(18).size(), 1u) << "the purchase sound";
    engine::GameObject& burst = At("TestBurst(Clone)");
    EXPECT_EQ(burst.transform().parent()->gameObject().name(), "Canvas");
    // The burst hangs on the Canvas but sits at the bought upgrade, not at the buy button that set
    // it off.
    EXPECT_EQ(burst.transform().position(), At("Spare").transform().position());

    PressAndRun("Spare");
    EXPECT_FALSE(BuyClickable()) << "a bought upgrade is not sold again";
    ASSERT_TRUE(At("OkSpellBt").GetComponent<OkSpellBtScr>()->Call("Buy"));
    EXPECT_EQ(general().Almazes, 70);

    // The next visit reads the purchase back.
    Restart();
    // Passes the saved table back in, so the bought state seen below comes from what the purchase
    // wrote.
    Open(70, 0, kNoHeroes, store->saved().GetString("HeroUpgrades", ""));
    EXPECT_TRUE(Shown("SpareBought"));
    EXPECT_FALSE(Shown("SparePrice"));
    EXPECT_TRUE(Shown("ArmourPrice"));
    EXPECT_EQ(At("ArmourPrice").GetComponent<ui::Text>()->text, "30");
}

TEST_F(UpgradeShopTest, TheSelectionMarkFollowsTheLastPress) {
    Open(100, 0, kNoHeroes);
    // Going back to Spare at the end checks that a mark which was taken away can come back.
    for (const char* pressed : {"Spare", "Armour", "Spare"}) {
        PressAndRun(pressed);
        int marks = 0;
        // activeSelf adds 0 or 1 for each tagged button, so a mark left behind by an earlier press
        // makes the sum 2.
        for (engine::GameObject* o : world->FindGameObjectsWithTag("Spells")) marks += o->transform().GetChild(2)->gameObject().activeSelf();
        EXPECT_EQ(marks, 1) << pressed;
        EXPECT_TRUE(Shown(std::string(pressed) + "Mark"));
    }
}

TEST_F(UpgradeShopTest, AButtonOutsideAHeroPanelSellsNothing) {
    // Stray costs 10 and 100 diamonds are at hand, so money is not what stops the sale; the
    // missing hero, number 0, is.
    Open(100, 0, kNoHeroes);
    EXPECT_EQ(At("Stray").GetComponent<SpellScr>()->heroNumber(), 0);
    PressAndRun("Stray");
    EXPECT_FALSE(BuyClickable());
    ASSERT_TRUE(At("OkSpellBt").GetComponent<OkSpellBtScr>()->Call("Buy"));
    EXPECT_EQ(general().Almazes, 100);
    for (const auto& row : general().HeroUpgrades) EXPECT_EQ(row[0], 0);
}

}  // namespace
}  // namespace holdout
