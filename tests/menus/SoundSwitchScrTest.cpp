/*
 * Presses the two tabs of a sound setting on a small menu scene and checks that the audio, the
 * tabs and the pages agree. A press runs two script entries in turn: SetSound on the Sound object
 * with "1" or "0", then ToggleClick on the tab itself. The fixture opens the menu in its
 * constructor, so each test starts with the sound on.
 */
#include "menus/SoundSwitchScr.h"

#include "menus/ButtonToggle.h"
#include "tests/menus/MenuTestWorld.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using menutest::MenuTestWorld;

/// The main menu's sound setting: Sound > Pages > OnPage OffPage, Tabs > OnBt OffBt.
struct SoundSwitchScrTest : ::testing::Test, MenuTestWorld {
    SoundSwitchScrTest() : MenuTestWorld(Data::InMemory) { OpenMenu(); }

    void OpenMenu() {
        // The value in "on" is passed to SetSound, and its first character also decides whether
        // the tab starts switched on. The tabs are 100 wide with 200 between their positions, so a
        // pointer press cannot hit both.
        auto tab = [](const std::string& name, int x, const char* on) {
            return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchoredPosition": [)" +
                   std::to_string(x) + R"(, 0], "sizeDelta": [100, 50]}, {"type": "Image"}, {"type": "Button"},
                {"type": "ButtonToggle", "ToggleOn": )" + (on[0] == '1' ? "true" : "false") + R"(},
                {"type": "ExecuteScriptScr", "exestruct": [
                  {"_Object": "Sound", "__Script": "SoundSwitchScr", "___Method": "SetSound", "____Parametr": ")" + on + R"("},
                  {"_Object": "Self", "__Script": "ButtonToggle", "___Method": "ToggleClick", "____Parametr": ""}]}]})";
        };
        PutScene("Main_level", GeneralObject() + R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Sound", "components": [{"type": "SoundSwitchScr", "OnTab": "Canvas/Sound/Tabs/OnBt",
              "OffTab": "Canvas/Sound/Tabs/OffBt"}], "children": [
              {"name": "Pages", "children": [{"name": "OnPage"}, {"name": "OffPage", "active": false}]},
              {"name": "Tabs", "children": [)" + tab("OnBt", -100, "1") + ", " + tab("OffBt", 100, "0") + "]}]}]}");
        Open("Main_level");
    }
    bool Shown(const std::string& page) const { return AtPath("Canvas/Sound/Pages/" + page).activeSelf(); }
    bool On(const std::string& tab) const { return AtPath("Canvas/Sound/Tabs/" + tab).GetComponent<ButtonToggle>()->ToggleOn; }
    std::size_t MusicPlaying() const { return audio->playingCount(audio::AudioChannel::Music); }
};

TEST_F(SoundSwitchScrTest, OffSilencesSoundsAndMusicAndOnBringsThemBack) {
    ASSERT_EQ(MusicPlaying(), 1u) << "the menu music";
    // Empties the log so that Heard(25) counts only the clicks made from here on.
    audio->ClearLog();
    ASSERT_TRUE(Press("OffBt"));
    Frames(1);
    EXPECT_FALSE(audio->IsEnabled());
    EXPECT_EQ(MusicPlaying(), 0u);
    EXPECT_TRUE(Heard(25).empty()) << "no click once the sound is off";
    EXPECT_TRUE(On("OffBt"));
    EXPECT_FALSE(On("OnBt"));
    EXPECT_TRUE(Shown("OffPage"));
    EXPECT_FALSE(Shown("OnPage"));

    ASSERT_TRUE(Press("OnBt"));
    Frames(1);
    EXPECT_TRUE(audio->IsEnabled());
    EXPECT_EQ(Heard(25).size(), 1u);
    EXPECT_EQ(MusicPlaying(), 1u) << "the controller starts the menu music again";
    EXPECT_TRUE(Shown("OnPage"));
    EXPECT_FALSE(Shown("OffPage"));
}

TEST_F(SoundSwitchScrTest, TheMenuShowsTheSettingAsItIsWhenItOpensAgain) {
    ASSERT_TRUE(Press("OffBt"));
    // The scene is built again with OnBt switched on and OffPage hidden, so the Off state seen
    // below can only come from the setting that outlived the restart.
    Restart();
    OpenMenu();
    EXPECT_FALSE(audio->IsEnabled());
    EXPECT_TRUE(On("OffBt"));
    EXPECT_FALSE(On("OnBt"));
    EXPECT_TRUE(Shown("OffPage"));
    EXPECT_FALSE(Shown("OnPage"));
}

TEST_F(SoundSwitchScrTest, OnlyOneAndZeroAreSettings) {
    // Calls the script directly, past the tabs, because the tabs can only send "1" and "0".
    auto& sound = *At("Sound").GetComponent<SoundSwitchScr>();
    for (const char* bad : {"", "off", "2", "true"}) {
        sound.SetSound(bad);
        EXPECT_TRUE(audio->IsEnabled()) << bad;
    }
    // A valid value at the end shows that the method does act, so the refused values above were
    // not passed over by a call without effect.
    sound.SetSound("0");
    EXPECT_FALSE(audio->IsEnabled());
}

}  // namespace
}  // namespace holdout
