/*
 * Covers the level selection: browsing with the arrows, the lock and its price, buying with
 * diamonds, the question before a purchase, and starting an open level. The chosen index, the
 * diamonds and the bought flags sit in the controller, so a test may set them directly, but the
 * view does not follow until an arrow or Refresh redraws it. Open fills the preference store
 * first, then writes texts, sprites, templates and scenes, and only then opens the scene. Restart
 * keeps the store, which lets purchases survive from one start to the next.
 */
#include "menus/LevelsBtScr.h"

#include "menus/LevelOfferScr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenuTestWorld.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using menutest::MenuTestWorld;

const char* const kTitles[] = {"Outskirts", "Harbour", "Factory", "Bridge"};
// Both tables are indexed by level, and the titles must match val10 to val13 in the language file
// written by Put.
const char* const kScenes[] = {"Game_level", "Game_level2", "Game_level3", "Game_level4"};

/// The level selection in small: four levels costing 0, 300, 500 and 800 diamonds, their
/// pictures "Pic0" … "Pic3" and titles 10 … 13; the arrows, the play button and the level
/// scenes as empty stand-ins.
struct LevelsBtScrTest : ::testing::Test, MenuTestWorld {
    LevelsBtScrTest() : MenuTestWorld(Data::InMemory) {}

    // The index i ties one level's data together: Level(2, 500) uses picture "Pic2", scene
    // "Game_level3" and text 12, which reads "Factory".
    static std::string Level(int i, int cost) {
        return R"({"LevelSprite": "Pic)" + std::to_string(i) + R"(", "LevelName": ")" + kScenes[i] + R"(", "Cost": )" +
               std::to_string(cost) + R"(, "LangTextIndex": )" + std::to_string(10 + i) + "}";
    }
    static std::string Button(const std::string& name, int y, const std::string& object, const std::string& script,
                              const std::string& method) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchoredPosition": [0, )" +
               std::to_string(y) + R"(], "sizeDelta": [200, 60]}, {"type": "Image"}, {"type": "Button"},
                  {"type": "ExecuteScriptScr", "exestruct": [{"_Object": ")" + object + R"(", "__Script": ")" + script +
               R"(", "___Method": ")" + method + R"(", "____Parametr": ""}]}]})";
    }

    /// Starts the game on the level selection with these diamonds (and, when given, stored levels).
    void Open(int diamonds, const std::string& storedLevels = "", int secondCost = 300) {
        store->SetInt("Almazes", diamonds);
        // An empty string leaves the stored flags as they are, so a second Open after Restart
        // still finds earlier purchases. The diamonds, in contrast, are overwritten on each call.
        if (!storedLevels.empty()) store->SetString("LevelsArray", storedLevels);
        Put(secondCost);
        MenuTestWorld::Open("Levels_level");
    }
    void Put(int secondCost = 300) {
        // val45 is the pattern of the question: %1 takes the level counted from 1, %2 the price
        // and %3 the word for diamonds, as in "Open 2 for 300 diamonds?".
        world->files().Put("text/lang.txt",
                           "[en]\nval10=Outskirts\nval11=Harbour\nval12=Factory\nval13=Bridge\n"
                           "val45=Open %1 for %2 %3?\nval46=diamond\nval47=diamonds\nval48=diamonds\n[ru]\nval10=Окраина\n");
        std::string sprites;
        for (int i = 0; i < 4; ++i) {
            sprites += (i > 0 ? ", " : "") + std::string(R"({"name": "Pic)") + std::to_string(i) +
                       R"(", "size": [4, 2], "shapes": [{"color": "#808080", "rect": [0, 0, 4, 2]}]})";
        }
        world->files().Put("sprites/levels.json", R"({"sprites": [)" + sprites + "]}");
        PutTemplate("TestBurst", R"({"name": "TestBurst"})");
        PutTemplate("TestOffer", R"({"name": "TestOffer", "tag": "Windows",
            "components": [{"type": "RectTransform"}, {"type": "LevelOfferScr", "QuestionTx": "Question"}],
            "children": [{"name": "Question", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
        // LevelsBt sells through its own click, which runs Buy without the question. Its children
        // must keep the order Shade, PriceTx, PriceWord, since LockShown and Price reach them by
        // position. They start inactive, so a visible lock is the script's work.
        PutScene("Levels_level", GeneralObject() + R"(, {"name": "GBtObj", "components": [{"type": "GBtScr"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "LevelsTitle1Tx", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300]},
                {"type": "Text", "raycastTarget": false}, {"type": "ini_get", "number_val": "10"}]},
              {"name": "LevelsBt", "components": [
                {"type": "RectTransform", "anchoredPosition": [0, 120], "sizeDelta": [400, 200]},
                {"type": "Image"}, {"type": "Button"},
                {"type": "ExecuteScriptScr", "exestruct": [{"_Object": "LevelsBt", "__Script": "LevelsBtScr",
                  "___Method": "Buy", "____Parametr": ""}]},
                {"type": "LevelsBtScr", "Particle": "TestBurst", "ConfirmObj": "TestOffer", "LevelList": [)" +
                                     Level(0, 0) + ", " + Level(1, secondCost) + ", " + Level(2, 500) + ", " +
                                     Level(3, 800) + R"(]}],
               "children": [
                 {"name": "Shade", "active": false},
                 {"name": "PriceTx", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                 {"name": "PriceWord", "active": false}]},
              )" + Button("LeftBt", -60, "LevelsBt", "LevelsBtScr", "LeftArrow") + ", " +
                                     Button("RightBt", -130, "LevelsBt", "LevelsBtScr", "RightArrow") + ", " +
                                     Button("PlayBt", -200, "GeneralObj", "GeneralScr", "LoadGameLevelScene") + "]}");
        for (const char* scene : kScenes) PutScene(scene, R"({"name": "LevelMarker"})");
        PutScene("Other_level", "");
    }

    bool Clickable(const std::string& name) const { return At(name).GetComponent<ui::Button>()->interactable; }
    std::string Title() const { return At("LevelsTitle1Tx").GetComponent<ui::Text>()->text; }
    std::string Picture() const { return At("LevelsBt").GetComponent<ui::Image>()->sprite.name; }
    ui::Text& Price() const { return *At("LevelsBt").transform().GetChild(1)->gameObject().GetComponent<ui::Text>(); }
    /// Whether each of the three lock parts is shown.
    std::vector<bool> LockShown() const {
        std::vector<bool> shown;
        for (int c = 0; c < 3; ++c) shown.push_back(At("LevelsBt").transform().GetChild(c)->gameObject().activeSelf());
        return shown;
    }
    void PressAndRun(const std::string& name) {
        // A failed ASSERT leaves only this helper, not the calling test, so later checks still
        // run.
        ASSERT_TRUE(Press(name));
        Frames(1);
    }
};

const std::vector<bool> kShown{true, true, true};
const std::vector<bool> kHidden{false, false, false};

TEST_F(LevelsBtScrTest, TheFirstLevelIsOpenThoughNeverBought) {
    Open(0);
    // The flag is 0 and the level is open all the same, so the purchase flags alone do not tell
    // whether the first level is playable.
    ASSERT_EQ(general().LevelsArray.at(0), 0);
    EXPECT_EQ(general().LevelIndex, 0);
    EXPECT_EQ(LockShown(), kHidden);
    EXPECT_TRUE(Clickable("PlayBt"));
    EXPECT_FALSE(Clickable("LevelsBt")) << "an open level has nothing to sell";
    EXPECT_EQ(Picture(), "Pic0");
    EXPECT_NE(At("LevelsBt").GetComponent<ui::Image>()->sprite.get(), nullptr);
    EXPECT_EQ(Title(), "Outskirts");
}

TEST_F(LevelsBtScrTest, TheArrowsWrapRoundTheListAndClick) {
    struct Case {
        int from;
        const char* arrow;
        int to;
    };
    const Case cases[] = {{3, "RightBt", 0}, {0, "LeftBt", 3}, {1, "RightBt", 2}, {2, "LeftBt", 1}};
    // Ten flags are stored for a list of four levels, and the wrap follows the list: right from 3
    // gives 0, not 4.
    Open(0, "0|1|1|1|0|0|0|0|0|0");
    for (const Case& c : cases) {
        general().LevelIndex = c.from;
        audio->ClearLog();
        PressAndRun(c.arrow);
        EXPECT_EQ(general().LevelIndex, c.to) << c.arrow << " from " << c.from;
        EXPECT_EQ(Title(), kTitles[c.to]);
        EXPECT_EQ(Picture(), "Pic" + std::to_string(c.to));
        const auto clicks = Heard(25);
        ASSERT_EQ(clicks.size(), 1u) << c.arrow << " from " << c.from;
        EXPECT_TRUE(clicks[0].keep) << "the click outlives a scene change";
    }
}

TEST_F(LevelsBtScrTest, ALockedLevelShowsItsPriceByTheDiamondsAtHand) {
    struct Case {
        int diamonds;
        engine::Color colour;
        bool buyable;
    };
    // The pair stands on both sides of the price of 300, and having exactly the price is enough.
    // The buying case has to come last: its purchase stays in the store through Restart, and a
    // later case would find the level open.
    const Case cases[] = {{299, LevelsBtScr::kTooDear, false}, {300, LevelsBtScr::kAffordable, true}};
    for (const Case& c : cases) {
        Restart();
        Open(c.diamonds);
        PressAndRun("RightBt");
        EXPECT_EQ(LockShown(), kShown);
        EXPECT_EQ(Price().text, "300");
        EXPECT_EQ(Price().color, c.colour) << c.diamonds;
        EXPECT_EQ(Clickable("LevelsBt"), c.buyable) << c.diamonds;
        EXPECT_FALSE(Clickable("PlayBt")) << "a locked level cannot be started";
        EXPECT_EQ(Title(), "Harbour");

        // A finger on the picture buys only what the diamonds pay for.
        PressAndRun("LevelsBt");
        EXPECT_EQ(general().Almazes, c.buyable ? 0 : c.diamonds);
        EXPECT_EQ(general().LevelsArray.at(1), c.buyable ? 1 : 0);
    }
}

TEST_F(LevelsBtScrTest, BuyingOpensTheLevelAndStoresItAtOnce) {
    Open(300);
    PressAndRun("RightBt");
    // Read after the arrow press, so that only the purchase can account for a higher count.
    const int savesBefore = store->saveCount();
    PressAndRun("LevelsBt");

    EXPECT_EQ(general().Almazes, 0);
    EXPECT_EQ(store->saved().GetString("LevelsArray", ""), "0|1|0|0|0|0|0|0|0|0");
    EXPECT_EQ(store->saved().GetInt("Almazes", -1), 0);
    EXPECT_GT(store->saveCount(), savesBefore);
    EXPECT_EQ(LockShown(), kHidden);
    EXPECT_TRUE(Clickable("PlayBt"));
    EXPECT_FALSE(Clickable("LevelsBt"));
    EXPECT_EQ(Heard(18).size(), 1u);
    engine::GameObject& burst = At("TestBurst(Clone)");
    // The burst hangs under the Canvas, beside the picture and not inside it, yet at the picture's
    // position.
    ASSERT_NE(burst.transform().parent(), nullptr);
    EXPECT_EQ(burst.transform().parent()->gameObject().name(), "Canvas");
    EXPECT_EQ(burst.transform().position(), At("LevelsBt").transform().position());

    // The next start finds the level open.
    Restart();
    // With no diamonds at hand, level 1 can be open only through the flag kept in the store.
    Open(0);
    PressAndRun("RightBt");
    EXPECT_EQ(general().LevelIndex, 1);
    EXPECT_EQ(LockShown(), kHidden);
    EXPECT_TRUE(Clickable("PlayBt"));
}

TEST_F(LevelsBtScrTest, BuyChangesNothingWhenThereIsNothingToPayOrToBuy) {
    struct Case {
        const char* what;
        int level;
        int diamonds;
        const char* stored;
    };
    // Each case has its own reason to refuse: 299 is one short of 300, level 0 is open without a
    // flag, and the last case has the flag of level 1 already set with diamonds to spare.
    const Case cases[] = {{"too few diamonds", 1, 299, "0|0|0|0|0|0|0|0|0|0"},
                          {"the first level", 0, 1000, "0|0|0|0|0|0|0|0|0|0"},
                          {"a level bought before", 1, 1000, "0|1|0|0|0|0|0|0|0|0"}};
    for (const Case& c : cases) {
        Restart();
        Open(c.diamonds, c.stored);
        general().LevelIndex = c.level;
        audio->ClearLog();
        const int saves = store->saveCount();
        // Buy is called by name because the picture button is not clickable in these states; a
        // press would stop there and leave Buy's own checks untried.
        ASSERT_TRUE(levels().Call("Buy"));
        EXPECT_EQ(general().Almazes, c.diamonds) << c.what;
        EXPECT_EQ(store->saveCount(), saves) << c.what;
        EXPECT_EQ(store->saved().GetString("LevelsArray", ""), c.stored) << c.what;
        EXPECT_TRUE(Heard(18).empty()) << c.what;
        EXPECT_EQ(world->Find("TestBurst(Clone)"), nullptr) << c.what;
    }
}

TEST_F(LevelsBtScrTest, TheQuestionComesOnlyForALevelTheDiamondsPayForAndOneAtATime) {
    struct Case {
        const char* what;
        int level;
        int diamonds;
        const char* stored;
        bool asks;
    };
    const Case cases[] = {{"a locked level paid for", 1, 300, "", true},
                          {"too few diamonds", 1, 299, "", false},
                          {"the first level", 0, 1000, "", false},
                          {"a level bought before", 1, 1000, "0|1|0|0|0|0|0|0|0|0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty stored string would let flags from before show through, so each case gets its
        // own store. It is replaced before Restart so that the new world starts on it.
        store = std::make_shared<prefs::MemoryPrefStore>();
        Restart();
        Open(c.diamonds, c.stored);
        general().LevelIndex = c.level;
        ASSERT_TRUE(levels().Call("Refresh"));
        ASSERT_TRUE(levels().Call("AskToBuy"));
        ASSERT_TRUE(levels().Call("AskToBuy"));  // the button and its key in one frame
        Frames(1);
        EXPECT_EQ(world->CountObjectsNamed("TestOffer(Clone)"), c.asks ? 1 : 0);
        EXPECT_EQ(general().Almazes, c.diamonds) << "asking spends nothing";
        if (c.asks) {
            EXPECT_EQ(At("Question").GetComponent<ui::Text>()->text, "Open 2 for 300 diamonds?");
        }
    }
}

TEST_F(LevelsBtScrTest, YesBuysTheLevelItAskedAboutAndNoOther) {
    Open(1000);
    general().LevelIndex = 1;
    ASSERT_TRUE(levels().Call("AskToBuy"));
    Frames(1);
    auto& offer = *At("TestOffer(Clone)").GetComponent<LevelOfferScr>();
    EXPECT_EQ(offer.Level, 1);
    // The 1000 diamonds would pay for level 1 at 300 or level 2 at 500, so only the mismatch
    // between offer.Level and the selection can stop the purchase.
    general().LevelIndex = 2;  // however the selection moved meanwhile
    offer.Yes();
    Frames(1);
    EXPECT_EQ(world->Find("TestOffer(Clone)"), nullptr) << "the question is answered";
    EXPECT_EQ(general().Almazes, 1000);
    EXPECT_EQ(general().LevelsArray.at(1), 0);
    EXPECT_EQ(general().LevelsArray.at(2), 0);

    general().LevelIndex = 1;
    ASSERT_TRUE(levels().Call("AskToBuy"));
    Frames(1);
    At("TestOffer(Clone)").GetComponent<LevelOfferScr>()->Yes();
    Frames(1);
    EXPECT_EQ(general().Almazes, 700);
    EXPECT_EQ(general().LevelsArray.at(1), 1);
}

TEST_F(LevelsBtScrTest, WithoutAQuestionWindowNothingIsBought) {
    Open(1000);
    general().LevelIndex = 1;
    // Level 1 is locked and affordable here, so the empty ConfirmObj is the only obstacle;
    // AskToBuy must not fall back to buying without an answer.
    levels().ConfirmObj = {};
    ASSERT_TRUE(levels().Call("AskToBuy"));
    Frames(1);
    EXPECT_EQ(general().Almazes, 1000);
    EXPECT_EQ(general().LevelsArray.at(1), 0);
}

TEST_F(LevelsBtScrTest, ADiamondChangeElsewhereShowsAtTheNextRefresh) {
    Open(0);
    PressAndRun("RightBt");
    ASSERT_EQ(Price().color, LevelsBtScr::kTooDear);
    general().Almazes = 300;  // a rewarded ad paid
    // Frames alone do not redraw the price, even though 300 diamonds now suffice. The way left and
    // right again returns to level 1 and refreshes it on arrival.
    Frames(3);
    EXPECT_EQ(Price().color, LevelsBtScr::kTooDear);
    EXPECT_FALSE(Clickable("LevelsBt"));
    PressAndRun("LeftBt");
    PressAndRun("RightBt");
    EXPECT_EQ(Price().color, LevelsBtScr::kAffordable);
    EXPECT_TRUE(Clickable("LevelsBt"));
}

TEST_F(LevelsBtScrTest, PlayStartsTheSelectedOpenLevelThroughTheController) {
    // Only level 2 has its flag set. The first press of Play happens on locked level 1 and leaves
    // the scene as it is; the second happens on level 2, whose scene is "Game_level3".
    Open(0, "0|0|1|0|0|0|0|0|0|0");
    PressAndRun("RightBt");
    PressAndRun("PlayBt");
    EXPECT_EQ(world->activeSceneName(), "Levels_level") << "level 1 is locked";
    PressAndRun("RightBt");
    PressAndRun("PlayBt");
    Frames(1);
    EXPECT_EQ(world->activeSceneName(), "Game_level3");
    EXPECT_EQ(general().LevelIndex, 2);
}

TEST_F(LevelsBtScrTest, TheSelectionStaysWhenThePlayerComesBack) {
    Open(0);
    // Left from level 0 wraps to 3, a selection other than the start value, so a reset on return
    // would show.
    PressAndRun("LeftBt");
    ASSERT_EQ(general().LevelIndex, 3);
    general().LoadScene("Other_level");
    Frames(2);
    general().LoadScene("Levels_level");
    Frames(2);
    ASSERT_EQ(world->activeSceneName(), "Levels_level");
    EXPECT_EQ(Title(), "Bridge");
    EXPECT_EQ(Price().text, "800");
    EXPECT_EQ(LockShown(), kShown);
}

TEST_F(LevelsBtScrTest, TheControllerGetsSceneNamesOnlyForLevelsOfTheList) {
    Open(0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(levels().LevelNameAt(i), kScenes[i]);
    // Valid indices are 0 to 3; both neighbours of that range give no name instead of reading
    // outside the list.
    EXPECT_EQ(levels().LevelNameAt(-1), std::nullopt);
    EXPECT_EQ(levels().LevelNameAt(4), std::nullopt);
}

TEST_F(LevelsBtScrTest, ASelectionOutsideTheListFallsBackToTheFirstLevel) {
    Open(0);
    // Index 9 still fits the ten purchase flags but not the list of four, so the list's length has
    // to set the limit.
    general().LevelIndex = 9;
    ASSERT_TRUE(levels().Call("Refresh"));
    EXPECT_EQ(general().LevelIndex, 0);
    EXPECT_EQ(Title(), "Outskirts");
    EXPECT_EQ(LockShown(), kHidden);
}

TEST_F(LevelsBtScrTest, ANegativePriceInTheDataIsTakenAsFree) {
    // Taken literally, a price of -50 would raise the diamonds from 10 to 60. It counts as 0
    // instead, yet the level stays locked until it is bought: a free price does not set the flag.
    Open(10, "", -50);
    PressAndRun("RightBt");
    EXPECT_EQ(Price().text, "0");
    PressAndRun("LevelsBt");
    EXPECT_EQ(general().Almazes, 10) << "opening a level never pays";
    EXPECT_EQ(general().LevelsArray.at(1), 1);
}

}  // namespace
}  // namespace holdout
