// The level selection and the pause window as the game ships them in data/, played through their
// buttons with a finger.

#include "core/LangTable.h"
#include "menus/LevelsBtScr.h"
#include "menus/MenuNavigatorScr.h"
#include "menus/PlayerCountBtScr.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenuTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace holdout {
namespace {

using menutest::MenuTestWorld;

// Plays the level selection and the pause window on the shipped menus. As in a real game, money
// and purchases pass through `store`, which outlives a restart, so tests that need a fresh player
// replace it.
struct ShippedLevelsTest : ::testing::Test, MenuTestWorld {
    ShippedLevelsTest() : MenuTestWorld(Data::Shipped) {}

    void SetUp() override {
        if (!GeneratedArtPresent()) GTEST_SKIP() << "the shipped scenes name the generated art: build gen_art first";
    }
    /// Opens the level selection; the level scenes are stand-ins with a canvas and a marker.
    void OpenLevels() {
        for (const char* level : {"Game_level", "Game_level2", "Game_level3", "Game_level4"}) {
            // Small scenes are enough, as these tests look only at which level was loaded and
            // whether it was loaded again. The marker is there for the second question: its
            // creation index changes with each load.
            PutScene(level, R"({"name": "Canvas", "components": [{"type": "Canvas"}]}, {"name": "LevelMarker"})");
        }
        Open("Levels_level");
    }
    void PressAndRun(const std::string& name) {
        ASSERT_TRUE(Press(name)) << name;
        Frames(2);
    }
    // Buttons, locks and windows that are not on the screen count as not found, so this serves
    // both for "hidden" and for "closed".
    bool Shown(const std::string& name) const { return world->Find(name) != nullptr; }
    std::string Label(const std::string& name) const { return At(name).GetComponent<ui::Text>()->text; }
};

TEST_F(ShippedLevelsTest, FourLevelsTheFirstFreeTheOthersDearerOneByOne) {
    OpenLevels();
    const auto& list = levels().LevelList;
    ASSERT_EQ(list.size(), 4u);
    const IniParser2& lang = *general().language;
    // Sets drop repeats, so their sizes at the end show whether any picture or title was used
    // twice.
    std::set<std::string> pictures, titles;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const LevelStruct& level = list[i];
        // The name is that of the scene to load. The first has no number and the rest count from
        // 2: index 1 is Game_level2.
        EXPECT_EQ(level.LevelName, i == 0 ? std::string("Game_level") : "Game_level" + std::to_string(i + 1));
        if (i == 0) {
            EXPECT_EQ(level.Cost, 0);
        } else {
            // Strictly dearer than the level before: two equal prices fail.
            EXPECT_GT(level.Cost, list[i - 1].Cost) << "level " << i;
        }
        EXPECT_NE(level.LevelSprite.get(), nullptr) << level.LevelSprite.name;
        pictures.insert(level.LevelSprite.name);
        for (const char* section : {"en", "ru"}) {
            const std::string title = LangTable::Text(lang, section, LangTable::KeyFor(level.LangTextIndex));
            EXPECT_FALSE(title.empty()) << "level " << i << " [" << section << "]";
            titles.insert(title);
        }
    }
    EXPECT_EQ(pictures.size(), 4u);
    // Four levels in two languages make eight titles, so no title may repeat, not even between
    // English and Russian.
    EXPECT_EQ(titles.size(), 8u);
    // The bought flags are kept in an array of fixed length, and every level in the list needs a
    // place in it.
    EXPECT_LE(list.size(), general().LevelsArray.size());
}

TEST_F(ShippedLevelsTest, BrowseBuyAndPlayWithTheShippedButtons) {
    // Stored before the scene opens, so the game starts with the money.
    store->SetInt("Almazes", 1000);
    OpenLevels();
    const auto& list = levels().LevelList;
    EXPECT_EQ(Label("LevelsTitle1Tx"), "Outskirts");
    EXPECT_FALSE(Shown("LockImg"));

    PressAndRun("RightArrowBt");
    EXPECT_EQ(general().LevelIndex, 1);
    EXPECT_TRUE(Shown("LockImg") && Shown("PriceTx") && Shown("LockTx"));
    EXPECT_EQ(Label("PriceTx"), std::to_string(list[1].Cost));
    EXPECT_EQ(Label("LockHintTx"), "Buy this level with diamonds");
    // A locked level can be looked at but not started.
    EXPECT_FALSE(At("PlayBt").GetComponent<ui::Button>()->interactable);

    PressAndRun("LockImg");  // the shade lies over the picture; the press goes to the picture
    ASSERT_TRUE(Shown("LevelOffer(Clone)")) << "the diamonds are spent only once the player says yes";
    EXPECT_EQ(Label("QuestionTx"), "Open level 2 for " + std::to_string(list[1].Cost) + " diamonds?");
    EXPECT_EQ(general().Almazes, 1000);
    PressAndRun("YesBt");
    EXPECT_FALSE(Shown("LevelOffer(Clone)"));
    EXPECT_EQ(general().Almazes, 1000 - list[1].Cost);
    // The purchase must be saved at once, not only counted in memory; otherwise closing the game
    // here would lose it.
    EXPECT_EQ(store->saved().GetInt("Almazes", -1), 1000 - list[1].Cost);
    // Only index 1 is marked. The first level is free and playable although its own flag stays 0.
    EXPECT_EQ(store->saved().GetString("LevelsArray", ""), "0|1|0|0|0|0|0|0|0|0");
    EXPECT_FALSE(Shown("LockImg"));
    EXPECT_NE(world->Find("LevelBoughtBurst(Clone)"), nullptr);

    // The button that was dead before the purchase now starts the selected level, not the first
    // one.
    PressAndRun("PlayBt");
    EXPECT_EQ(world->activeSceneName(), "Game_level2");
}

TEST_F(ShippedLevelsTest, TheLevelSelectionSpeaksRussian) {
    // The language is set before the restart so that the new game comes up in it.
    language = "ru";
    Restart();
    OpenLevels();
    EXPECT_EQ(Label("LevelsTitle1Tx"), "Окраина");
    // Left from the first level does not stop there: it goes round the end of the list, to a level
    // that has a price.
    PressAndRun("LeftArrowBt");
    EXPECT_EQ(Label("LevelsTitle1Tx"), "Шоссе");
    EXPECT_EQ(Label("LockTx"), "Цена:");
    EXPECT_EQ(Label("LockHintTx"), "Купите уровень за алмазы");
}

TEST_F(ShippedLevelsTest, TheLevelPurchaseAsksFirstAndOnlyYesSpends) {
    // Each way through the question, with the pointer, the keys or a pad: what it presses, and whether
    // the level is bought.
    struct Case {
        const char* way;
        // The steps take the fixture as an argument instead of capturing it, so the helpers below
        // can build them without knowing the test.
        std::vector<std::function<void(ShippedLevelsTest&)>> steps;
        bool bought;
    };
    // Returns a step to be run later. Keeping the bare pointer is enough, because the names passed
    // in are string literals and live as long as the program.
    auto press = [](const char* name) { return [name](ShippedLevelsTest& t) { t.PressAndRun(name); }; };
    auto tap = [](const char* button) {
        return [button](ShippedLevelsTest& t) {
            t.keys->TapButton(button);
            t.Frames(2);
        };
    };
    // Holds the axis for two frames and rests it for two, so one push moves the focus by one
    // button.
    auto push = [](const char* axis, float value) {
        return [axis, value](ShippedLevelsTest& t) {
            t.keys->SetAxis(axis, value);
            t.Frames(2);
            t.keys->SetAxis(axis, 0);
            t.Frames(2);
        };
    };
    // The focus starts on No and Yes lies to its left, so a purchase with the keys needs a
    // deliberate move. In the last row the focus is already on Yes when Pause is pressed, and that
    // still has to mean no. The buttons of the menu behind must do nothing while the question is
    // open.
    const Case cases[] = {
        {"pointer, yes", {press("YesBt")}, true},
        {"pointer, no", {press("CancelBt")}, false},
        {"pointer on the menu behind", {press("RightArrowBt"), press("PlayBt"), press("BackBt")}, false},
        // The first key only shows the focus, on No: a press too many spends nothing.
        {"keys, enter twice", {tap("Submit"), tap("Submit")}, false},
        {"keys, left to yes", {tap("Fire1"), push("Horizontal1", -1), tap("Fire1")}, true},
        {"second pad, left to yes", {tap("Fire2"), push("Horizontal2", -1), tap("Fire2")}, true},
        {"keys, escape", {tap("Submit"), push("Horizontal1", -1), tap("Pause")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // A restart keeps the store, so without a new one the level bought in the first row would
        // already be open in the next. It has to be replaced before Restart, which brings up the
        // game that uses it.
        store = std::make_shared<prefs::MemoryPrefStore>();  // a player who bought nothing yet
        Restart();
        store->SetInt("Almazes", 1000);
        OpenLevels();
        PressAndRun("RightArrowBt");
        // Copied as a number now, to be compared after the steps have run.
        const int cost = levels().LevelList[1].Cost;
        PressAndRun("LevelsBt");
        ASSERT_TRUE(Shown("LevelOffer(Clone)"));
        // Counted once the question is open, so that only saves caused by the answer show up
        // below.
        const int saves = store->saveCount();
        for (const auto& step : c.steps) step(*this);
        EXPECT_EQ(general().LevelIndex, 1) << "the question keeps the selection";
        // Presses on the menu behind neither answer nor close the question, so that is the one row
        // where it remains.
        EXPECT_EQ(Shown("LevelOffer(Clone)"), c.way == std::string("pointer on the menu behind"));
        EXPECT_EQ(world->activeSceneName(), "Levels_level");
        EXPECT_EQ(general().Almazes, c.bought ? 1000 - cost : 1000);
        EXPECT_EQ(general().LevelsArray.at(1), c.bought ? 1 : 0);
        EXPECT_EQ(store->saved().GetInt("Almazes", -1), c.bought ? 1000 - cost : 1000);
        if (!c.bought) {
            // Comparing the number of saves is stricter than comparing the money: it would also
            // catch a save that wrote the same values again.
            EXPECT_EQ(store->saveCount(), saves) << "nothing stored";
        }
        EXPECT_EQ(At("PlayBt").GetComponent<ui::Button>()->interactable, c.bought);
    }
}

TEST_F(ShippedLevelsTest, TheFocusFrameShowsOverTheQuestionOnNoFirstAndGoesBackToThePicture) {
    store->SetInt("Almazes", 1000);
    OpenLevels();
    PressAndRun("RightArrowBt");
    // The focus has to be visible before the question opens, as the end of the test checks that it
    // returns to its old place.
    keys->TapButton("Submit");  // the first key shows the focus
    Frames(2);
    PressAndRun("LevelsBt");
    ASSERT_TRUE(Shown("LevelOffer(Clone)"));
    auto& navigator = *At("Canvas").GetComponent<MenuNavigatorScr>();
    engine::GameObject& frame = At("FocusFrame");
    engine::GameObject* no = &At("CancelBt");
    // No key was pressed since the window opened, so the focus must have moved there by itself.
    EXPECT_EQ(navigator.focused(), no) << "the focus is in the window at once, on the answer that spends nothing";
    const engine::Transform& canvas = At("Canvas").transform();
    // Children of a canvas are drawn in order, the last one on top. The window was added later
    // than the frame, so the frame has to be moved to the end again.
    EXPECT_EQ(canvas.GetChild(canvas.childCount() - 1), &frame.transform()) << "drawn over the window";
    EXPECT_EQ(frame.GetComponent<ui::RectTransform>()->anchoredPosition(),
              no->GetComponent<ui::RectTransform>()->anchoredPosition());

    // One press on the button in focus answers No: the window closes and the money stays.
    keys->TapButton("Submit");
    Frames(2);
    EXPECT_FALSE(Shown("LevelOffer(Clone)"));
    EXPECT_EQ(navigator.focused(), &At("LevelsBt")) << "back where it was before the question";
    EXPECT_EQ(general().Almazes, 1000);
}

TEST_F(ShippedLevelsTest, TheQuestionSpeaksRussianWithTheRightWordForTheCount) {
    language = "ru";
    Restart();
    // Enough for any single level, so the question appears each time; the answer is always No, and
    // the sum must be untouched at the end.
    store->SetInt("Almazes", 5000);
    OpenLevels();
    for (int level : {1, 2, 3}) {
        // The selection is set directly, without the arrow buttons, so the screen must be told to
        // redraw before the picture is pressed.
        general().LevelIndex = level;
        ASSERT_TRUE(levels().Call("Refresh"));
        PressAndRun("LevelsBt");
        const int cost = levels().LevelList[static_cast<std::size_t>(level)].Cost;
        // The Russian noun changes with the number: 1 алмаз, 2 алмаза, 5 алмазов. Numbers ending
        // in 0 take the last form, as do those ending in 5 to 9 or in 11 to 14. Levels are shown
        // counted from 1, so index 1 asks about level 2.
        EXPECT_EQ(Label("QuestionTx"), "Открыть уровень " + std::to_string(level + 1) + " за " + std::to_string(cost) + " алмазов?");
        EXPECT_EQ(Label("YesBtTx"), "Да");
        EXPECT_EQ(Label("CancelBtTx"), "Нет");
        // Closes the question so that the next round opens its own.
        PressAndRun("CancelBt");
    }
    EXPECT_EQ(general().Almazes, 5000);
}

TEST_F(ShippedLevelsTest, ThePlayerButtonsSetTheCountAndShowWhichIsChosen) {
    OpenLevels();
    general().PlayersCount = 3;  // as a count chosen before comes back with the controller
    // No button was pressed for this count, so a frame has to be enough for the buttons to pick it
    // up.
    Frames(1);
    // Returns every lit button, not just the first, so that none or two lit at once also fail the
    // comparison.
    auto chosen = [this] {
        std::vector<int> out;
        for (int k = 1; k <= 4; ++k) {
            engine::GameObject& button = At("Players" + std::to_string(k) + "Bt");
            const auto& look = *button.GetComponent<PlayerCountBtScr>();
            // Lit means that picture and number both have the selected colour; a button with only
            // one of them changed does not count. The next check holds this against what the
            // script itself reports.
            const bool lit = button.GetComponent<ui::Image>()->color == look.SelectedColor &&
                             At("Players" + std::to_string(k) + "BtTx").GetComponent<ui::Text>()->color == look.SelectedTextColor;
            EXPECT_EQ(lit, look.shownSelected()) << k;
            if (lit) out.push_back(k);
        }
        return out;
    };
    EXPECT_EQ(chosen(), std::vector<int>{3});
    // Starting from 3, the count goes up to 4, down to 1 and up to 2, so each press must light one
    // button and put out another.
    for (int n : {4, 1, 2}) {
        PressAndRun("Players" + std::to_string(n) + "Bt");
        EXPECT_EQ(general().PlayersCount, n);
        EXPECT_EQ(chosen(), std::vector<int>{n});
    }
}

TEST_F(ShippedLevelsTest, EveryButtonLiesOnThe1280By720ScreenClearOfTheOthers) {
    OpenLevels();
    general().SetPlayers("4");
    // Four players show all the hero slots, which makes the screen as full as it gets. The count
    // was set without a press, so the panel is refreshed by hand before the buttons are measured.
    ASSERT_TRUE(At("HeroesPanel").GetComponent("SelectPlayersScr")->Call("Refresh"));
    EXPECT_EQ(ButtonLayoutProblems(20), std::vector<std::string>{});
}

TEST_F(ShippedLevelsTest, ThePauseWindowResumesRestartsOrLeavesTheLevel) {
    struct Case {
        const char* button;
        const char* scene;
        bool sameLevel;  // the level goes on as it was (not loaded again)
    };
    // Continue and Restart end in the same scene, so the scene name cannot tell them apart; the
    // marker does.
    const Case cases[] = {{"ContinueBt", "Game_level", true}, {"RestartBt", "Game_level", false}, {"MenuBt", "Levels_level", false}};
    for (const Case& c : cases) {
        Restart();
        OpenLevels();
        PressAndRun("PlayBt");
        ASSERT_EQ(world->activeSceneName(), "Game_level");
        // Remembered before the pause. The same index afterwards means the level was left as it
        // was, a different one that it was loaded anew.
        const std::uint64_t marker = At("LevelMarker").creationIndex();
        general().Pause();
        Frames(1);
        ASSERT_TRUE(Shown("WindowPauseObj(Clone)"));
        EXPECT_TRUE(general().isPaused);

        PressAndRun(c.button);
        EXPECT_EQ(world->activeSceneName(), c.scene) << c.button;
        EXPECT_FALSE(Shown("WindowPauseObj(Clone)")) << c.button;
        // After MenuBt the level selection is open and has no marker to read, so these checks
        // apply only to the two ways back into the level.
        if (std::string(c.scene) == "Game_level") {
            EXPECT_EQ(At("LevelMarker").creationIndex() == marker, c.sameLevel) << c.button;
            // Holds for a restart too: the pause may not carry over into the newly loaded level.
            EXPECT_FALSE(general().isPaused) << c.button;
        }
    }
}

}  // namespace
}  // namespace holdout
