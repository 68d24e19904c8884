/*
 * Runs short levels to their end and checks the win and defeat windows that the world's own
 * templates supply. The shared fixture sets up a director with one empty wave and fixed kills and
 * level, so the texts are known beforehand. Each test then reads the labels of the window that was
 * made and clicks its buttons.
 */
#include "core/ExecuteScriptScr.h"
#include "tests/waves/WavesTestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "toolkit/UniScrs.h"

#include <gtest/gtest.h>

namespace holdout::wavestest {
namespace {

// A missing object and an object without a label give the same marker text, so callers need no
// null check.
std::string TextIn(engine::GameObject& window, const std::string& name) {
    engine::GameObject* found = UniScrs::FindObject(window, name);
    const auto* text = found != nullptr ? found->GetComponent<ui::Text>() : nullptr;
    return text != nullptr ? text->text : "<no label>";
}

struct ShippedWindowsTest : ::testing::Test {
    WavesTestWorld w{0.1f, true};

    // Must run before the first frame, since it fills in the windows and numbers the level's end
    // will use. The single empty wave is over 3 s after it starts.
    GameManagerScr& Director(std::int32_t TimeToWave) {
        w.AddSpawnPoint("Spawn");
        GameManagerScr& d = w.AddDirector(TableText({Wave{}}), TimeToWave);
        d.WinObj = engine::TemplateRef{w.world->templates().Get("WinObj")};
        d.FailedObj = engine::TemplateRef{w.world->templates().Get("FailedObj")};
        d.KilledZombies = 95;
        w.general->LevelIndex = 2;
        return d;
    }

    /// Every button of the window calls an existing command of the general controller, and a
    /// click reaches it (each command starts with the click cue).
    void ButtonsReachTheController(engine::GameObject& window) {
        const engine::ClassInfo* general = w.registry->Find("GeneralScr");
        ASSERT_NE(general, nullptr);
        auto buttons = window.GetComponentsInChildren<ui::Button>();
        ASSERT_EQ(buttons.size(), 2u);
        for (ui::Button* button : buttons) {
            const auto* binding = button->gameObject().GetComponent<ExecuteScriptScr>();
            ASSERT_NE(binding, nullptr) << button->gameObject().name();
            for (const ExecuteStruct& call : binding->exestruct) {
                EXPECT_EQ(call._Object, "GeneralObj");
                // Commands are bound by name, so a misspelt one would show up only here, as a null
                // method.
                EXPECT_NE(general->method(call.___Method), nullptr) << call.___Method;
            }
            // Counted anew for each button, because earlier clicks have played the same cue.
            const std::size_t clicks = w.audio->playCount("cue25");
            button->Click();
            EXPECT_EQ(w.audio->playCount("cue25"), clicks + 1) << button->gameObject().name();
        }
    }
};

TEST_F(ShippedWindowsTest, TheWinWindowCountsKillsAndDiamondsAndNamesTheLevel) {
    w.AddHero();
    GameManagerScr& d = Director(1);
    // The win comes after 1 + 3 = 4 s, which leaves 6 s for the counters to finish.
    w.Seconds(10);
    ASSERT_TRUE(d.isWin);
    engine::GameObject* window = d.WinCreatedObj.get();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextIn(*window, "KillsTx"), "Zombies killed: 95");
    EXPECT_EQ(TextIn(*window, "AlmazTx"), "Diamonds: 103");
    EXPECT_EQ(TextIn(*window, "LevelTx"), "= 3");
    ButtonsReachTheController(*window);
}

struct ShippedDefeatTest : ShippedWindowsTest, ::testing::WithParamInterface<bool> {};

TEST_P(ShippedDefeatTest, TheDefeatWindowShowsTheWaveBonusOnlyWithItsUpgrade) {
    const bool bonus = GetParam();
    // No hero is added, so the level is lost; the 100 s countdown keeps the wave from ending it
    // first.
    GameManagerScr& d = Director(100);
    d.CurrentWave = 4;
    w.Frames(1);
    // Set after the first frame, by which the controller has loaded its stored progress.
    w.general->SpellsArray[10] = bonus ? 1 : 0;
    w.Seconds(6);
    ASSERT_TRUE(d.isDef);
    engine::GameObject* window = d.FailedCreatedObj.get();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextIn(*window, "KillsTx"), "Zombies killed: 95");
    // The upgrade adds the wave number: 9 + 4 = 13.
    EXPECT_EQ(TextIn(*window, "AlmazTx"), bonus ? "Diamonds: 13" : "Diamonds: 9");
    EXPECT_EQ(TextIn(*window, "LevelTx"), "= 3");
    engine::GameObject* mark = UniScrs::FindObject(*window, "BonusMark");
    // The mark must be found in both runs, even while it is inactive.
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->activeSelf(), bonus);
    EXPECT_EQ(TextIn(*window, "WaveBonusTx"), bonus ? "= 4" : "");
    ButtonsReachTheController(*window);
}

// Runs the test twice, with false and then true.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutTheUpgrade, ShippedDefeatTest, ::testing::Bool());

}  // namespace
}  // namespace holdout::wavestest
