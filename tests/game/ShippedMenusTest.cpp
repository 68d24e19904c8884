// The menu scenes and windows that ship in data/, played through their buttons.

#include "app/ComponentTable.h"
#include "core/GeneralScr.h"
#include "core/IniParser2.h"
#include "core/Language.h"
#include "platform/audio/RecordingAudioManager.h"
#include "platform/engine/World.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace holdout {
namespace {

// Runs the shipped data in a bare engine world, without the game fixture. Preferences stay in
// memory and audio calls go to a recording manager, so a test leaves no save behind and plays no
// sound. Each test calls Open first, because world is null until then.
struct ShippedMenusTest : ::testing::Test {
    void Open(const std::string& scene, const std::string& lang = "en") {
        engine::DataFiles files;
        files.AddFolder(HOLDOUT_SOURCE_DATA_DIR);
        files.AddFolder(HOLDOUT_GENERATED_DATA_DIR);  // the level pictures are generated art
        world = std::make_unique<engine::World>(BuildComponentTable(), std::move(files));
        world->clock().setFixedDeltaTime(1.0f / 60);
        world->SetService<prefs::PrefStore>(std::make_shared<prefs::MemoryPrefStore>());
        world->SetService<audio::AudioManager>(std::make_shared<audio::RecordingAudioManager>());
        // The services, the language among them, are in place before the scene loads, so its
        // objects can find them from their first frame on.
        world->SetService(std::make_shared<Language>(lang));
        ui::InstallUi(*world);
        world->LoadSceneList();
        world->LoadSceneNow(scene);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame();
    }
    // The path is relative to the Canvas object. A wrong path throws with its name in the message,
    // which fails the test with a readable reason where a null reference would crash the whole
    // run.
    engine::GameObject& At(const std::string& path) const {
        engine::Transform* t = world->Find("Canvas")->transform().Find(path);
        if (t == nullptr) throw std::runtime_error("no Canvas/" + path);
        return t->gameObject();
    }
    void Click(const std::string& path) {
        // The button is called directly, not through a pointer, so its place on the screen and
        // whatever covers it play no part.
        At(path).GetComponent<ui::Button>()->Click();
        Frames(2);  // a scene it loads has started by then
    }
    std::string Shown(const std::string& path) const { return At(path).GetComponent<ui::Text>()->text; }
    GeneralScr& general() const { return *world->Find("GeneralObj")->GetComponent<GeneralScr>(); }

    std::unique_ptr<engine::World> world;
};

TEST_F(ShippedMenusTest, TheMainMenuLeadsToTheLevelsAndBack) {
    Open("Main_level");
    EXPECT_EQ(Shown("PlayBt/PlayBtTx"), "Play");
    EXPECT_EQ(Shown("TitleTx"), "Holdout");
    // At throws for a missing object, so this asks for a window that exists in the scene but is
    // switched off.
    EXPECT_FALSE(At("RateUsWindow").activeSelf());
    Click("PlayBt");
    ASSERT_EQ(world->activeSceneName(), "Levels_level");
    // The general object must neither be lost nor doubled when the next scene loads.
    EXPECT_EQ(world->CountObjectsNamed("GeneralObj"), 1);
    EXPECT_EQ(world->CountObjectsNamed("GBtObj"), 1);
    Click("Players2Bt");
    EXPECT_EQ(general().PlayersCount, 2);
    // The field changes with the click, while the label is given a few more frames to follow.
    Frames(6);
    EXPECT_EQ(Shown("PlayersCountTx"), "2");
    Click("BackBt");
    EXPECT_EQ(world->activeSceneName(), "Main_level");
    Click("ExitBt");
    EXPECT_TRUE(world->quitRequested());
}

TEST_F(ShippedMenusTest, TheMenusSpeakRussian) {
    Open("Levels_level", "ru");
    EXPECT_EQ(Shown("PlayBt/PlayBtTx"), "Играть");
    EXPECT_EQ(Shown("PlayersTx"), "Игроки:");
    EXPECT_EQ(Shown("LevelsTitle1Tx"), "Окраина");
}

TEST_F(ShippedMenusTest, ThePauseWindowCountsAndClosesItself) {
    Open("Levels_level");
    general().Pause();
    engine::GameObject* window = world->Find("WindowPauseObj(Clone)");
    ASSERT_NE(window, nullptr);
    // Sixty frames at the fixed step of 1/60 make one second, time enough for the window to fill
    // in its count.
    Frames(60);
    EXPECT_EQ(window->transform().Find("KillsTx")->gameObject().GetComponent<ui::Text>()->text, "Zombies killed: 0");
    Click("WindowPauseObj(Clone)/ContinueBt");
    EXPECT_EQ(world->Find("WindowPauseObj(Clone)"), nullptr);
    // The window hangs under Canvas, so closing it must remove the window alone and not its
    // parent.
    EXPECT_NE(world->Find("Canvas"), nullptr);
}

TEST_F(ShippedMenusTest, TheSceneListHoldsTheShippedScenesMainMenuFirst) {
    Open("Main_level");
    const auto& list = world->sceneList();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), "Main_level");
    for (const auto& name : list) EXPECT_TRUE(world->files().Read("scenes/" + name + ".json")) << name;
}

/// Every text number a shipped scene or template asks for, with where it is asked.
void CollectTextNumbers(const nlohmann::json& j, const std::string& file, std::vector<std::pair<std::string, std::string>>& out) {
    if (j.is_object()) {
        // The number is taken as written, and only when it is a string.
        if (j.contains("number_val") && j["number_val"].is_string()) out.emplace_back(j["number_val"].get<std::string>(), file);
        // This form holds an integer and counts only while IsLang is true: LangIndex 60 is
        // collected as "60" and looked up later as "val60".
        if (j.value("IsLang", false) && j.contains("LangIndex")) out.emplace_back(std::to_string(j["LangIndex"].get<int>()), file);
        // The search goes on inside an object that has already given a number, so nested ones are
        // found too. Repeats are kept, each with its file.
        for (const auto& item : j.items()) CollectTextNumbers(item.value(), file, out);
    } else if (j.is_array()) {
        for (const auto& item : j) CollectTextNumbers(item, file, out);
    }
}

// Gathers the numbers from the scene and template files first, then looks each one up in the
// Russian and the English section, so a failure names the number, the language and the file that
// asks for it.
TEST(ShippedTextsTest, EveryTextTheDataAsksForExistsInBothLanguages) {
    const std::filesystem::path data(HOLDOUT_SOURCE_DATA_DIR);
    std::ifstream langFile(data / "text" / "lang.txt");
    const std::string lang((std::istreambuf_iterator<char>(langFile)), std::istreambuf_iterator<char>());
    const IniParser2 table = IniParser2::FromText("lang", lang);
    std::vector<std::pair<std::string, std::string>> wanted;
    for (const char* folder : {"scenes", "templates"}) {
        if (!std::filesystem::is_directory(data / folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(data / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            CollectTextNumbers(nlohmann::json::parse(in), entry.path().filename().string(), wanted);
        }
    }
    // With nothing collected the loop below would pass without checking a thing, for instance if
    // the folders were missing or the keys had been renamed.
    EXPECT_GT(wanted.size(), 10u);
    for (const auto& [number, file] : wanted) {
        for (const char* section : {"ru", "en"}) {
            auto text = table.GetSetting(section, "val" + number);
            EXPECT_TRUE(text && !text->empty()) << "val" << number << " [" << section << "] asked by " << file;
        }
    }
    // One known text shows that the table was read with its real contents.
    EXPECT_EQ(table.GetSetting("en", "val60"), "Wave");
}

}  // namespace
}  // namespace holdout
