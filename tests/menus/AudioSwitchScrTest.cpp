/*
 * Drives the on and off tabs of the Sound and Music settings through real presses and checks
 * channel, tab marks and pages together. The fixture writes the menu scene as JSON, where a tab's
 * click runs two script calls in list order: SetOn on the group's AudioSwitchScr, then ToggleClick
 * on the tab's own ButtonToggle. The tests read the outcome from the shared audio object, and a
 * restart shows that the choice outlasts the running game.
 */
#include "menus/AudioSwitchScr.h"

#include "menus/ButtonToggle.h"
#include "tests/menus/MenuTestWorld.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using menutest::MenuTestWorld;
using audio::AudioChannel;

/// Two settings as the main menu has them: Sound and Music, each Group > Pages > OnPage OffPage,
/// Tabs > OnBt OffBt.
struct AudioSwitchScrTest : ::testing::Test, MenuTestWorld {
    AudioSwitchScrTest() : MenuTestWorld(Data::InMemory) { OpenMenu(); }

    void OpenMenu() {
        auto group = [](const std::string& channel) {
            // The one string in on sets both the tab's start mark and its click argument: "1"
            // gives ToggleOn true and SetOn("1"), "0" gives false and SetOn("0"). SetOn must stay
            // listed before ToggleClick, or the click would be judged by the channel's state
            // before the press.
            auto tab = [&](const std::string& name, int x, const char* on) {
                return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchoredPosition": [)" +
                       std::to_string(x) + R"(, 0], "sizeDelta": [100, 50]}, {"type": "Image"}, {"type": "Button"},
                    {"type": "ButtonToggle", "ToggleOn": )" + (on[0] == '1' ? "true" : "false") + R"(},
                    {"type": "ExecuteScriptScr", "exestruct": [{"_Object": ")" + channel + R"(", "__Script": "AudioSwitchScr",
                       "___Method": "SetOn", "____Parametr": ")" + on + R"("}, {"_Object": "Self", "__Script": "ButtonToggle",
                       "___Method": "ToggleClick", "____Parametr": ""}]}]})";
            };
            // The groups lie 200 apart in height and the tabs 200 apart in width, so no two tabs
            // of 100 by 50 overlap and a press lands on the one it names.
            const int y = channel == "Sound" ? 100 : -100;
            return R"({"name": ")" + channel + R"(", "components": [{"type": "RectTransform", "anchoredPosition": [0, )" +
                   std::to_string(y) + R"(]}, {"type": "AudioSwitchScr", "Channel": ")" + channel + R"(",
                  "OnTab": "Canvas/)" + channel + "/Tabs/" + channel + R"(On", "OffTab": "Canvas/)" + channel + "/Tabs/" +
                   channel + R"(Off"}], "children": [
                  {"name": "Pages", "children": [{"name": "OnPage"}, {"name": "OffPage", "active": false}]},
                  {"name": "Tabs", "components": [{"type": "RectTransform"}], "children": [)" +
                   tab(channel + "On", -100, "1") + ", " + tab(channel + "Off", 100, "0") + "]}]}";
        };
        PutScene("Main_level", GeneralObject() + R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                                   group("Sound") + ", " + group("Music") + "]}");
        Open("Main_level");
    }
    bool Shown(const std::string& channel, const std::string& page) const {
        return AtPath("Canvas/" + channel + "/Pages/" + page).activeSelf();
    }
    bool On(const std::string& tab) const { return At(tab).GetComponent<ButtonToggle>()->ToggleOn; }
    std::size_t Playing(AudioChannel channel) const { return audio->playingCount(channel); }
};

TEST_F(AudioSwitchScrTest, MusicOffStopsTheMusicAndKeepsTheClicks) {
    ASSERT_EQ(Playing(AudioChannel::Music), 1u) << "the menu music";
    audio->ClearLog();
    ASSERT_TRUE(Press("MusicOff"));
    Frames(1);
    EXPECT_FALSE(audio->IsChannelEnabled(AudioChannel::Music));
    EXPECT_EQ(Playing(AudioChannel::Music), 0u);
    EXPECT_EQ(Heard(25).size(), 1u) << "the click is a sound";
    EXPECT_TRUE(On("MusicOff"));
    EXPECT_FALSE(On("MusicOn"));
    EXPECT_TRUE(Shown("Music", "OffPage"));
    EXPECT_FALSE(Shown("Music", "OnPage"));
    EXPECT_TRUE(Shown("Sound", "OnPage")) << "the other setting is not touched";

    ASSERT_TRUE(Press("MusicOn"));
    Frames(1);
    EXPECT_EQ(Playing(AudioChannel::Music), 1u) << "the controller starts the menu music again";
    EXPECT_TRUE(Shown("Music", "OnPage"));
}

TEST_F(AudioSwitchScrTest, SoundOffMutesTheClicksAndKeepsTheMusic) {
    audio->ClearLog();
    ASSERT_TRUE(Press("SoundOff"));
    Frames(1);
    EXPECT_FALSE(audio->IsChannelEnabled(AudioChannel::Sound));
    EXPECT_TRUE(Heard(25).empty()) << "no click once the sound is off";
    EXPECT_EQ(Playing(AudioChannel::Music), 1u);
    ASSERT_TRUE(Press("SoundOn"));
    // The log needs no clearing before this count: the muted press left nothing under cue 25, so
    // the one entry belongs to SoundOn.
    EXPECT_EQ(Heard(25).size(), 1u) << "switched on first, then the click";
}

TEST_F(AudioSwitchScrTest, TheMenuShowsTheSettingsAsTheyAreWhenItOpensAgain) {
    ASSERT_TRUE(Press("MusicOff"));
    Restart();
    // The scene text marks the On tabs again, so the Off mark and page can come only from the
    // setting kept across the restart.
    OpenMenu();
    EXPECT_FALSE(audio->IsChannelEnabled(AudioChannel::Music));
    EXPECT_TRUE(On("MusicOff"));
    EXPECT_FALSE(On("MusicOn"));
    EXPECT_TRUE(Shown("Music", "OffPage"));
    EXPECT_FALSE(Shown("Music", "OnPage"));
    EXPECT_TRUE(On("SoundOn"));
}

TEST_F(AudioSwitchScrTest, OnlyOneAndZeroAreSettingsAndOnlySoundAndMusicAreChannels) {
    auto& sound = *At("Sound").GetComponent<AudioSwitchScr>();
    // Sound starts enabled, so a string wrongly read as off shows here.
    for (const char* bad : {"", "off", "2", "true"}) {
        sound.SetOn(bad);
        EXPECT_TRUE(audio->IsChannelEnabled(AudioChannel::Sound)) << bad;
    }
    // With a valid "0" as argument, the unknown channel name alone must keep both channels
    // enabled.
    sound.Channel = "Voices";
    sound.SetOn("0");
    EXPECT_TRUE(audio->IsChannelEnabled(AudioChannel::Sound));
    EXPECT_TRUE(audio->IsChannelEnabled(AudioChannel::Music));
}

}  // namespace
}  // namespace holdout
