/*
 * Runs the general controller through whole scenes: start-up, level building, pause, music, scene
 * commands, rewarded ads and play on two devices. The fixture stores scene texts, starts the main
 * menu and then loads further scenes, while one controller lives on through all of them. Fakes
 * stand in for the wave director, the ads and the link; a test changes their fields, runs a frame
 * and reads what the controller made of them. Much of the controller's state is worked out anew in
 * each frame, so most checks come after at least one frame.
 */
#include "core/GeneralScr.h"

#include "core/CounterScr.h"
#include "core/Language.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/core/CoreTestWorld.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using coretest::CoreTestWorld;

/// A level scene: canvas with four spell bars of two hero sets each, four joysticks, a wave director.
std::string LevelObjects() {
    // Two texts grow side by side: the spell bars as child objects, and their paths such as
    // "Canvas/HeroesSpells1" for the canvas component. Both must use the same names, or the
    // references would find nothing.
    std::string bars, barRefs;
    for (int n = 1; n <= 4; ++n) {
        const std::string name = "HeroesSpells" + std::to_string(n);
        bars += (n > 1 ? ", " : "") + std::string(R"({"name": ")") + name + R"(", "children": [{"name": "Set0"}, {"name": "Set1"}]})";
        barRefs += (n > 1 ? ", " : "") + std::string("\"Canvas/") + name + "\"";
    }
    return R"({"name": "Canvas", "components": [{"type": "CanvasScr", "HeroesSpellsArr": [)" + barRefs +
           R"(]}], "children": [)" + bars + R"(]},
        {"name": "Joystick1"}, {"name": "Joystick2"}, {"name": "Joystick3"}, {"name": "Joystick4"},
        {"name": "GameManager", "components": [{"type": "FakeWaves", "TimeToWave": 5}]})";
}

// Joins the test framework with the test world, so tests use the world, the store and the audio
// recorder as their own members. Derived fixtures add templates and then prepare the scenes again
// with more fields.
struct GeneralScrTest : ::testing::Test, CoreTestWorld {
    GeneralScrTest() { Prepare(); }

    // Only stores scene texts and loads nothing, so it can be repeated before the start to replace
    // them. It must be repeated after Restart, which makes a new world. Extra controller fields
    // have to begin with a comma because they are pasted behind an existing one.
    void Prepare(const std::string& generalFields = "", const std::string& generalComponents = "") {
        world->setSceneList({"Main_level", "Levels_level", "Game_level", "Game_level2", "Hero_level", "Other_level"});
        PutScene("Main_level", GeneralObject(R"(, "RateUsObj": "Canvas/RateUs")" + generalFields, generalComponents) + R"(,
            {"name": "GBtObj", "components": [{"type": "FakeFront"}]},
            {"name": "Canvas", "children": [{"name": "RateUs", "active": false}]})");
        // The controller works with these objects by name. The position of AlmazImg is where the
        // reward burst is expected later.
        PutScene("Levels_level", R"({"name": "Canvas"}, {"name": "VideoAdsBt"},
            {"name": "PlayBt", "components": [{"type": "Button"}]},
            {"name": "AlmazImg", "position": [30, 40]},
            {"name": "LevelsBt", "components": [{"type": "LevelsBtScr", "Names": ["Game_level", "Game_level2"]}]})");
        PutScene("Game_level", LevelObjects());
        PutScene("Game_level2", LevelObjects());
        PutScene("Hero_level", "");
        // This controller's values differ from those the tests set on the first one, so a mix-up
        // of the two would show.
        PutScene("Other_level", GeneralObject(R"(, "PlayersCount": 2, "Money": 99, "Almazes": 1000)"));
    }

    /// Starts the application on the main menu.
    GeneralScr& Start() {
        world->LoadSceneNow("Main_level");
        Frames(1);
        return *general();
    }
    // The assertion needs a function that returns nothing. When it fails it leaves only this
    // helper, and the calling test goes on.
    void Load(const std::string& scene) {
        world->LoadScene(scene);
        Frames(1);
        ASSERT_EQ(world->activeSceneName(), scene);
    }
    engine::GameObject* Object(const std::string& name) const { return world->Find(name); }
    // Takes the first part of the path as a root object and looks up the rest below it. It answers
    // false both for a missing object and for one that is inactive or has an inactive parent, so a
    // test that needs to tell these apart must also check that the object exists.
    bool Active(const std::string& path) const {
        engine::GameObject* root = nullptr;
        const auto slash = path.find('/');
        for (engine::GameObject* o : world->objects()) {
            if (o->transform().parent() == nullptr && o->name() == path.substr(0, slash)) root = o;
        }
        if (root == nullptr) return false;
        if (slash == std::string::npos) return root->activeInHierarchy();
        engine::Transform* t = root->transform().Find(path.substr(slash + 1));
        return t != nullptr && t->gameObject().activeInHierarchy();
    }
    // Needs the main menu to have been loaded once. The front then survives scene changes, so this
    // works inside levels too.
    coretest::FakeFront& Front() const { return *Object("GBtObj")->GetComponent<coretest::FakeFront>(); }
};

// ----- start-up -----

TEST_F(GeneralScrTest, TheRateUsWindowShowsOnTheThirdStartOnly) {
    for (int run = 1; run <= 5; ++run) {
        // The first run uses the world from the constructor. Later runs get a new world over the
        // same store, which carries the run counter along.
        if (run > 1) {
            Restart();
            Prepare();
        }
        GeneralScr& g = Start();
        EXPECT_EQ(Active("Canvas/RateUs"), run == 3) << "run " << run;
        // The counter moves from 1 to 2 in the first run, so the window appears in the run that
        // saves 4. The fallback of -1 would reveal a value that was never saved.
        EXPECT_EQ(store->saved().GetInt("CountRuns", -1), run + 1) << "run " << run;
        EXPECT_EQ(g.CountRuns, run + 1);
    }
}

TEST_F(GeneralScrTest, StartLoadsAndRepairsTheStoredProgress) {
    // Three entries stand where ten are needed. The list is replaced as a whole by zeros, not
    // padded, and the repaired text is saved at once.
    store->SetString("LevelsArray", "0|1|1");
    // This list has the right length of 25 and must come through unchanged.
    store->SetString("SpellsArray", "1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1");
    store->SetString("HeroUpgrades", std::string(238, '1'));  // not a 10 x 12 table
    store->SetInt("Almazes", 12);
    GeneralScr& g = Start();
    EXPECT_EQ(g.LevelsArray, std::vector<std::int32_t>(10, 0));
    EXPECT_EQ(store->saved().GetString("LevelsArray", ""), "0|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(g.SpellsArray, std::vector<std::int32_t>(25, 1));
    EXPECT_EQ(g.HeroUpgrades, GeneralScr::IntTable(10, std::vector<std::int32_t>(12, 0)));
    // The 10 x 12 table has 120 one-digit entries with 119 separators between them, which makes
    // 239 characters.
    EXPECT_EQ(store->saved().GetString("HeroUpgrades", "").size(), 239u);
    EXPECT_EQ(g.SelectedHeroes, std::vector<std::int32_t>(4, 0));
    EXPECT_EQ(store->saved().GetString("SelectedHeroes", ""), "0|0|0|0");
    EXPECT_EQ(g.Almazes, 12);
    EXPECT_EQ(world->clock().targetFrameRate(), 60);
}

TEST_F(GeneralScrTest, TheProgramsLanguageWinsAndTextsComeFromLang) {
    // The service has to be in place before the start, because the controller picks its language
    // there.
    world->SetService(std::make_shared<Language>("ru"));
    GeneralScr& g = Start();
    EXPECT_EQ(g.lang_os, "ru");
    EXPECT_EQ(g.Text(1), "Играть");
    EXPECT_EQ(g.Text(99), "");
}

TEST_F(GeneralScrTest, AMissingLangLeavesEmptyTextsAndTheGameRunning) {
    world->files().Put("text/lang.txt", "[en]\nval1=a\nval1=b\n");  // a repeated key: unreadable
    GeneralScr& g = Start();
    EXPECT_EQ(g.language, nullptr);
    EXPECT_EQ(g.Text(1), "");
    // Loading another scene shows that later steps also cope without a language object.
    Load("Levels_level");
}

// ----- one controller for the whole run -----

TEST_F(GeneralScrTest, ASceneWithItsOwnControllerKeepsTheFirstOne) {
    GeneralScr& g = Start();
    g.Almazes = 7;
    g.PlayersCount = 3;
    g.LevelIndex = 1;
    g.Money = 11;
    Load("Other_level");
    EXPECT_EQ(world->CountObjectsNamed("GeneralObj"), 1);
    ASSERT_EQ(general(), &g);
    EXPECT_EQ(g.Almazes, 7);
    EXPECT_EQ(g.PlayersCount, 3);
    EXPECT_EQ(g.LevelIndex, 1);
    EXPECT_EQ(g.Money, 11);
}

TEST_F(GeneralScrTest, OfGivesTheFirstControllerAndEachLevelsOwnHeroes) {
    GeneralScr& g = Start();
    EXPECT_EQ(GeneralScr::Of(*world), &g);
    EXPECT_EQ(GeneralScr::HeroOf(*world, 1), nullptr) << "no hero outside a level";
    Load("Other_level");  // brings a second controller, which goes at once
    EXPECT_EQ(GeneralScr::Of(*world), &g);
    Load("Game_level");
    EXPECT_EQ(GeneralScr::Of(*world), &g);
    // The reference becomes empty once its object is destroyed. A lookup by name could not show
    // this, because the new hero has the same name as the old one.
    engine::Ref<engine::GameObject> hero = GeneralScr::HeroOf(*world, 1);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero.get(), Object("Hero1Obj"));
    g.RestartLevel();
    Frames(1);
    EXPECT_FALSE(hero) << "the restart destroyed the first level's hero";
    ASSERT_NE(GeneralScr::HeroOf(*world, 1), nullptr);
    EXPECT_EQ(GeneralScr::HeroOf(*world, 1), Object("Hero1Obj"));
}

// ----- building a level -----

TEST_F(GeneralScrTest, ALevelGetsOneHeroPerPlayerAndTheBotOnlyForOne) {
    for (int players : {1, 2, 4}) {
        Restart();
        Prepare();
        GeneralScr& g = Start();
        g.PlayersCount = players;
        // Player n takes entry n - 1, so players 1 and 3 get look 1 while players 2 and 4 get look
        // 0.
        g.SelectedHeroes = {1, 0, 1, 0};
        Load("Game_level");
        SCOPED_TRACE("players " + std::to_string(players));
        ASSERT_EQ(g.CreatedHeroesList.size(), static_cast<std::size_t>(players));
        for (int n = 1; n <= 4; ++n) {
            engine::GameObject* hero = Object("Hero" + std::to_string(n) + "Obj");
            ASSERT_EQ(hero != nullptr, n <= players) << n;
            EXPECT_EQ(Active("Joystick" + std::to_string(n)), n <= players) << n;
            const std::string bar = "Canvas/HeroesSpells" + std::to_string(n);
            EXPECT_EQ(Active(bar), n <= players) << n;
            // The remaining checks read the hero and its list entry, which exist only for players
            // who take part.
            if (hero == nullptr) continue;
            const int look = g.SelectedHeroes[static_cast<std::size_t>(n - 1)];
            EXPECT_NE(hero->transform().Find("Look" + std::to_string(look)), nullptr);
            EXPECT_EQ(hero->GetComponent<coretest::FakeHero>()->PlayerNumber, n);
            EXPECT_EQ(hero->transform().position(), GeneralScr::kHeroStart);
            EXPECT_EQ(g.CreatedHeroesList[static_cast<std::size_t>(n - 1)].get(), hero);
            // A bar has two sets, so 1 - look is the other one. For player 1 with look 1, Set1 is
            // shown and Set0 hidden.
            EXPECT_EQ(Active(bar + "/Set" + std::to_string(look)), true);
            EXPECT_EQ(Active(bar + "/Set" + std::to_string(1 - look)), false);
        }
        EXPECT_EQ(Object("TestBot(Clone)") != nullptr, players == 1);
        EXPECT_EQ(g.HeroObj.get(), Object("Hero1Obj"));
        EXPECT_NE(g._GameManagerScr.get(), nullptr);
    }
}

TEST_F(GeneralScrTest, AHeroChoiceWithoutATemplateFallsBackToTheFirstHero) {
    GeneralScr& g = Start();
    g.SelectedHeroes = {7, 0, 0, 0};  // stored by some other version of the game
    Load("Game_level");
    ASSERT_NE(Object("Hero1Obj"), nullptr);
    EXPECT_NE(Object("Hero1Obj")->transform().Find("Look0"), nullptr);
}

TEST_F(GeneralScrTest, RestartingALevelKeepsTheMoneyAndClearsThePurchases) {
    GeneralScr& g = Start();
    Load("Game_level");
    engine::GameObject* firstHero = Object("Hero1Obj");
    g.Money = 40;
    g.Money2 = 15;
    // Index 19 is the last of the 20 entries, so the clearing has to reach the end of the list.
    g.BuyArray[3] = 1;
    g.BuyArray2[19] = 1;
    g.isPaused = true;
    g.RestartLevel();
    Frames(1);
    EXPECT_EQ(world->activeSceneName(), "Game_level");
    EXPECT_EQ(g.Money, 40);
    EXPECT_EQ(g.Money2, 15);
    EXPECT_EQ(g.BuyArray, std::vector<std::int32_t>(20, 0));
    EXPECT_EQ(g.BuyArray2, std::vector<std::int32_t>(20, 0));
    EXPECT_FALSE(g.isPaused);
    ASSERT_NE(Object("Hero1Obj"), nullptr);
    EXPECT_NE(Object("Hero1Obj"), firstHero);
}

TEST_F(GeneralScrTest, TheFrameListsFollowTheZombiesItemsAndPauseWindow) {
    PutTemplate("WindowPauseObj", R"({"name": "WindowPauseObj", "components": [{"type": "RectTransform"}]})");
    // The scene is prepared again so that the controller's field names the window template.
    Prepare(R"(, "PauseObj": "WindowPauseObj")");
    GeneralScr& g = Start();
    Load("Game_level");
    engine::GameObject& z = world->CreateObject("Zombie");
    z.setTag("Zombies");
    world->CreateObject("Barricade").setTag("Items");
    world->CreateObject("Hidden").setTag("Zombies");
    // An inactive zombie must stay out of the list, which is why only one of the two is found.
    Object("Hidden")->SetActive(false);
    Frames(1);
    ASSERT_EQ(g.FindedZombies.size(), 1u);
    EXPECT_EQ(g.FindedZombies[0].get(), &z);
    EXPECT_EQ(g.FindedItems.size(), 1u);
    EXPECT_FALSE(g.isPaused);
    g.Pause();
    // The pause flag is worked out in the frame from the open window, so it follows the window
    // being hidden, shown or destroyed without a further command.
    Frames(1);
    EXPECT_TRUE(g.isPaused);
    EXPECT_TRUE(g.ass);
    engine::GameObject* window = Object("WindowPauseObj(Clone)");
    ASSERT_NE(window, nullptr);
    window->SetActive(false);  // a hidden window holds nothing
    Frames(1);
    EXPECT_FALSE(g.isPaused);
    window->SetActive(true);
    Frames(1);
    EXPECT_TRUE(g.isPaused);
    world->Destroy(window);
    Frames(1);
    EXPECT_FALSE(g.isPaused);
}

// ----- music -----

TEST_F(GeneralScrTest, MusicFollowsTheWaveDirectorThatIsThereNow) {
    GeneralScr& g = Start();
    Load("Game_level");
    engine::GameObject& first = *Object("GameManager");
    // At zero seconds to the wave the controller plays cue 0, and with time left it plays cue 1.
    first.GetComponent<coretest::FakeWaves>()->TimeToWave = 0;
    Frames(1);
    EXPECT_TRUE(audio->IsPlayingAsMusic(cues[0]));
    // A director switched off counts as none: the menu tune comes back.
    first.SetActive(false);
    Frames(1);
    EXPECT_TRUE(audio->IsPlayingAsMusic(cues[1]));
    // Its replacement is found, and the one found before is not read again.
    engine::GameObject& second = world->CreateObject("GameManager");
    second.AddComponent<coretest::FakeWaves>().TimeToWave = 0;
    world->Destroy(&first);
    Frames(1);
    EXPECT_TRUE(audio->IsPlayingAsMusic(cues[0]));
    EXPECT_EQ(g._GameManagerScr.get(), second.GetComponent<coretest::FakeWaves>());
    // Changing the replacement's clock shows that the controller really reads this director and
    // does not merely hold it.
    second.GetComponent<coretest::FakeWaves>()->TimeToWave = 3;
    Frames(1);
    EXPECT_TRUE(audio->IsPlayingAsMusic(cues[1]));
}

TEST_F(GeneralScrTest, MusicSwitchesWithTheWaveAndNeverCutsTheWinTune) {
    Start();
    Load("Game_level");
    auto& waves = *Object("GameManager")->GetComponent<coretest::FakeWaves>();
    Frames(1);
    EXPECT_TRUE(audio->IsPlayingAsMusic(cues[1]));
    waves.TimeToWave = 0;  // the wave clock ran out
    Frames(1);
    EXPECT_TRUE(audio->IsPlayingAsMusic(cues[0]));
    EXPECT_FALSE(audio->IsPlayingAsMusic(cues[1]));

    // The level is won: the wave director starts the win tune.
    audio->StopAllMusic();
    audio->PlayMusic(cues[26], 1, false, true);
    Frames(15);  // 1.5 s of a 2 s tune
    EXPECT_TRUE(audio->IsPlayingAsMusic(cues[26]));
    EXPECT_FALSE(audio->IsPlayingAsMusic(cues[0]));
    // A frame lasts a tenth of a second here, so 21 frames make 2.1 s and the tune of 2 s has
    // ended. The wave clock is still at zero, so cue 0 takes over.
    Frames(6);
    EXPECT_FALSE(audio->IsPlayingAsMusic(cues[26]));
    EXPECT_TRUE(audio->IsPlayingAsMusic(cues[0]));
    // Exactly one track may play, so the wave music must not have been started more than once.
    EXPECT_EQ(audio->playingCount(audio::AudioChannel::Music), 1u);
}

TEST_F(GeneralScrTest, SoundOffStopsTheCuesAndMusicOffTheMusic) {
    GeneralScr& g = Start();
    EXPECT_TRUE(audio->IsPlayingAsMusic(cues[1]));
    g.isSound = false;
    // The log is emptied after the menu tune has started. An empty log afterwards also proves that
    // a running tune is not started again in each frame.
    audio->ClearLog();
    Frames(1);
    g.PlaySound(5);
    g.PlayClick();
    EXPECT_TRUE(audio->plays().empty()) << "no cue with the sound off";
    EXPECT_TRUE(audio->IsPlayingAsMusic(cues[1])) << "the music has its own switch";

    g.isMusic = false;
    Frames(1);
    EXPECT_EQ(audio->playingCount(audio::AudioChannel::Music), 0u);
    // No command restarts the music: the next frame sees the flag and finds no tune playing.
    g.isMusic = true;
    Frames(1);
    EXPECT_TRUE(audio->IsPlayingAsMusic(cues[1]));
}

// ----- commands -----

TEST_F(GeneralScrTest, SetPlayersTakesOnlyAPlayerCount) {
    GeneralScr& g = Start();
    // The range is 1 to 4 in whole numbers. Any other text leaves the count as it was instead of
    // moving it to the nearest limit.
    for (const char* bad : {"x", "", "0", "5", "2.5", "-1"}) {
        g.SetPlayers(bad);
        EXPECT_EQ(g.PlayersCount, 1) << bad;
    }
    // This goes through the call by name with a text argument, the way a button record reaches the
    // method.
    EXPECT_TRUE(g.Call("SetPlayers", std::string("4")));
    EXPECT_EQ(g.PlayersCount, 4);
}

TEST_F(GeneralScrTest, SceneCommandsPlayAKeptClickAndLoad) {
    GeneralScr& g = Start();
    audio->ClearLog();
    g.LoadScene2("Levels_level");
    Frames(1);
    EXPECT_EQ(world->activeSceneName(), "Levels_level");
    EXPECT_TRUE(g.IsUpgradeForHero2);
    ASSERT_FALSE(audio->plays().empty());
    EXPECT_EQ(audio->plays().front().clip, "cue25");
    EXPECT_TRUE(audio->plays().front().keep);
    EXPECT_TRUE(audio->IsPlayingAsSound(cues[25]));  // it outlived the scene change

    // The unknown scene is not loaded, yet the upgrade flag is cleared all the same, so the flag
    // does not depend on the load succeeding.
    g.LoadScene("Nowhere_level");
    Frames(1);
    EXPECT_EQ(world->activeSceneName(), "Levels_level");
    EXPECT_FALSE(g.IsUpgradeForHero2);

    // Text that is not a number stops the command before the scene changes.
    g.LoadHeroUpgradeScene("x");
    Frames(1);
    EXPECT_EQ(world->activeSceneName(), "Levels_level");
    g.LoadHeroUpgradeScene("2");
    Frames(1);
    EXPECT_EQ(world->activeSceneName(), "Hero_level");
    EXPECT_EQ(g.CurrPlayerIdxUpgrade, 2);
}

TEST_F(GeneralScrTest, ThePlayButtonLoadsTheSelectedLevel) {
    GeneralScr& g = Start();
    Load("Levels_level");
    // The level list has two names, so index 5 yields none and the current scene stays.
    g.LevelIndex = 5;  // no such level
    g.LoadGameLevelScene();
    Frames(1);
    EXPECT_EQ(world->activeSceneName(), "Levels_level");
    // The index counts from zero, so 1 picks the second name.
    g.LevelIndex = 1;
    g.LoadGameLevelScene();
    Frames(1);
    EXPECT_EQ(world->activeSceneName(), "Game_level2");
}

TEST_F(GeneralScrTest, InTwoDevicePlayThePlayButtonFollowsTheSelectedLevel) {
    GeneralScr& g = Start();
    Load("Levels_level");
    auto& play = *Object("PlayBt")->GetComponent<ui::Button>();
    g.LevelIndex = 1;
    Frames(1);
    EXPECT_TRUE(play.interactable);  // alone, the level list decides
    g.isMultiplayer = true;
    Frames(1);
    EXPECT_FALSE(play.interactable);
    // Beyond the first level, the button opens only when the selected level's own entry is set.
    g.LevelsArray[1] = 1;
    Frames(1);
    EXPECT_TRUE(play.interactable);
    g.LevelsArray[1] = 0;
    // The first level is open even though its entry was not set here, so a new player can always
    // begin.
    g.LevelIndex = 0;
    Frames(1);
    EXPECT_TRUE(play.interactable);
}

TEST_F(GeneralScrTest, LeavingALevelDependsOnTheRole) {
    struct Case {
        bool multiplayer, server;
        const char* scene;
        bool disconnects;
    };
    // Alone or as the server the player returns to the level list and any link stays open. A
    // client goes to the main menu and closes the link.
    for (const Case& c : {Case{false, false, "Levels_level", false}, Case{true, true, "Levels_level", false},
                          Case{true, false, "Main_level", true}}) {
        Restart();
        Prepare();
        GeneralScr& g = Start();
        Load("Game_level");
        g.isMultiplayer = c.multiplayer;
        g.isServer = c.server;
        g.LoadSceneClient();
        Frames(1);
        EXPECT_EQ(world->activeSceneName(), c.scene);
        const auto& calls = Front().calls;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Disconnect"), c.disconnects ? 1 : 0);
        // Two-device play goes on only for the server: the client has left it, and the lone player
        // was never in it.
        EXPECT_EQ(g.isMultiplayer, c.multiplayer && c.server);
    }
}

TEST_F(GeneralScrTest, TheServerTellsTheClientWhenItRestarts) {
    GeneralScr& g = Start();
    Load("Game_level2");
    g.isMultiplayer = true;
    g.isServer = true;
    g.RestartLevelClient();
    Frames(1);
    // The second byte carries the level number taken from the scene name, here 2 for Game_level2.
    EXPECT_EQ(Front().sent, (std::vector<GeneralScr::Bytes>{{6, 2}})) << "the level being played, not the first";
    EXPECT_EQ(world->activeSceneName(), "Game_level2");
    g.LoadSceneClient();  // back to the level list, the client with it
    // Code 0 stands for the level list.
    EXPECT_EQ(Front().sent.back(), (GeneralScr::Bytes{6, 0}));
    // Game_level0 has to be refused because its number would give the same message as the level
    // list.
    for (const char* notALevel : {"Hero_level", "Game_levelX", "Game_level0", "Main_level"}) g.SendLevelToClient(notALevel);
    EXPECT_EQ(Front().sent.size(), 2u) << "no message without a scene code";
    // This scene is not in the scene list, so the code comes from the name alone.
    g.SendLevelToClient("Game_level4");
    EXPECT_EQ(Front().sent.back(), (GeneralScr::Bytes{6, 4}));
    g.isServer = false;  // a client sends no scenes
    g.SendLevelToClient("Game_level");
    EXPECT_EQ(Front().sent.size(), 3u);
}

TEST_F(GeneralScrTest, MessagesAreReadOnlyWhileConnected) {
    Start();
    coretest::FakeFront& front = Front();
    // The controller hands over its listener during the start, before any link exists.
    ASSERT_TRUE(front.listener);
    front.listener({3, 1, 2});
    EXPECT_TRUE(front.calls.empty());
    front.connected = true;
    front.listener({3, 1, 2});
    // An empty message has no first byte to read, so it must be ignored and adds no line.
    front.listener({});
    EXPECT_EQ(front.calls, std::vector<std::string>{"Debug ReadByte 3"});
}

TEST_F(GeneralScrTest, GameExitAsksTheEngineToQuit) {
    GeneralScr& g = Start();
    EXPECT_TRUE(g.Call("GameExit"));
    EXPECT_TRUE(world->quitRequested());
}

// ----- rewarded ads -----

struct GeneralScrAdsTest : GeneralScrTest {
    // The base constructor has already prepared the scenes. Preparing them again replaces the main
    // menu with one whose controller also has the burst and the mediator.
    GeneralScrAdsTest() {
        PutTemplate("Burst", R"({"name": "Burst"})");
        Prepare(R"(, "Particle": "Burst")", R"({"type": "AdmobMediator"})");
    }
};

TEST_F(GeneralScrAdsTest, EachRewardPaysFiveDiamondsOnce) {
    GeneralScr& g = Start();
    // The mediator sits on the controller's own object, which outlives the scene change, so the
    // reference stays valid after the load.
    auto& ads = *Object("GeneralObj")->GetComponent<coretest::FakeAds>();
    ads.loaded = true;
    Load("Levels_level");
    EXPECT_TRUE(Active("VideoAdsBt"));
    ads.loaded = false;
    Frames(1);
    EXPECT_FALSE(Active("VideoAdsBt"));

    audio->ClearLog();
    // Asking the fake for the reward also clears it. The controller must therefore act on the
    // answer it gets, because a second question would return false.
    ads.rewards = 1;
    Frames(1);
    EXPECT_EQ(g.Almazes, 5);
    EXPECT_EQ(store->saved().GetInt("Almazes", -1), 5);
    engine::GameObject* burst = Object("Burst(Clone)");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(&burst->transform().parent()->gameObject(), Object("Canvas"));
    // The burst takes the place of AlmazImg but hangs under the canvas.
    EXPECT_EQ(burst->transform().position(), (engine::Vector3{30, 40, 0}));
    Frames(3);
    EXPECT_EQ(g.Almazes, 5);  // never counted twice
    EXPECT_EQ(audio->playCount("cue18"), 1u);

    ads.rewards = 1;
    Frames(1);
    EXPECT_EQ(g.Almazes, 10);
}

TEST_F(GeneralScrAdsTest, ARewardAtTheTopOfTheRangeStaysAtTheTop) {
    GeneralScr& g = Start();
    auto& ads = *Object("GeneralObj")->GetComponent<coretest::FakeAds>();
    Load("Levels_level");
    // Adding 5 would pass the largest 32-bit value by 3, so the sum is held at the limit and saved
    // that way.
    g.Almazes = 2147483645;
    ads.rewards = 1;
    Frames(1);
    EXPECT_EQ(g.Almazes, 2147483647) << "no wrap-round to a negative purse";
    EXPECT_EQ(store->saved().GetInt("Almazes", -1), 2147483647);
}

TEST_F(GeneralScrAdsTest, WatchingShowsOnlyALoadedAd) {
    GeneralScr& g = Start();
    auto& ads = *Object("GeneralObj")->GetComponent<coretest::FakeAds>();
    g.WatchVideoAd();
    EXPECT_EQ(ads.shown, 0);
    ads.loaded = true;
    g.WatchVideoAd();
    EXPECT_EQ(ads.shown, 1);
}

TEST(LanguageTest, TheLocaleDecides) {
    EXPECT_EQ(Language::FromLocale("", "", "ru_RU.UTF-8"), "ru");
    // The first non-empty string decides, so the Russian ones behind it do not count. Only the
    // language part matters, which is why ru_UA also gives "ru".
    EXPECT_EQ(Language::FromLocale("en_US.UTF-8", "ru_RU", "ru_RU"), "en");
    EXPECT_EQ(Language::FromLocale("", "ru_UA", "en_GB"), "ru");
    EXPECT_EQ(Language::FromLocale("", "", ""), "en");
    EXPECT_EQ(Language::FromLocale("C", "", ""), "en");
    EXPECT_EQ(Language::Parse("RU"), "ru");
    EXPECT_EQ(Language::Parse("de"), std::nullopt);
    // Parsing reports an unknown language with an empty result, but building an object from one is
    // an error.
    EXPECT_THROW(Language("fr"), std::invalid_argument);
}

}  // namespace
}  // namespace holdout

namespace holdout {
namespace {

// ----- windows: pause and the lost other device -----

struct GeneralScrWindowsTest : GeneralScrTest {
    GeneralScrWindowsTest() { PutWindows(); }
    // Kept apart from the constructor because a restart gives a new world, which needs the
    // templates and scenes again.
    void PutWindows() {
        // The scale of 3 is deliberately wrong for the canvas, so a test can see that opening the
        // window resets it to 1.
        PutTemplate("WindowPauseObj", R"({"name": "WindowPauseObj", "scale": [3, 3, 3],
            "components": [{"type": "RectTransform"}, {"type": "GetChilds", "Childs": ["Kills"]}],
            "children": [{"name": "Kills", "components": [{"type": "Text"}, {"type": "CounterScr"}]}]})");
        // The star starts hidden and is not among the listed children. It may appear only when the
        // wave bonus is paid.
        PutTemplate("WindowDisconnectObj", R"({"name": "WindowDisconnectObj",
            "components": [{"type": "RectTransform"}, {"type": "GetChilds", "Childs": ["Kills", "Diamonds", "WaveLabel"]}],
            "children": [{"name": "Kills", "components": [{"type": "Text"}, {"type": "CounterScr"}]},
                         {"name": "Bonus", "children": [{"name": "Star", "active": false}]},
                         {"name": "Diamonds", "components": [{"type": "Text"}, {"type": "CounterScr"}]},
                         {"name": "WaveLabel", "components": [{"type": "Text"}]}]})");
        Prepare(R"(, "PauseObj": "WindowPauseObj", "DisconnectWindowObj": "WindowDisconnectObj")");
    }
    // Looks the director up again on each call, because a level load or restart replaces it. It
    // needs a level to be loaded.
    coretest::FakeWaves& Waves() { return *Object("GameManager")->GetComponent<coretest::FakeWaves>(); }
    CounterScr& Counter(const std::string& window, const std::string& child) {
        return *Object(window)->transform().Find(child)->gameObject().GetComponent<CounterScr>();
    }
};

TEST_F(GeneralScrWindowsTest, PauseOpensTheWindowOnTheCanvasCountingTheKills) {
    GeneralScr& g = Start();
    Load("Game_level");
    Waves().KilledZombies = 12;
    EXPECT_TRUE(g.Call("Pause"));
    engine::GameObject* window = Object("WindowPauseObj(Clone)");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(&window->transform().parent()->gameObject(), Object("Canvas"));
    EXPECT_EQ(window->transform().localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(window->transform().localPosition(), (engine::Vector3{0, 0, 0}));
    // The counter receives its target as the window opens, so this can be checked before a frame
    // has run.
    EXPECT_FLOAT_EQ(Counter("WindowPauseObj(Clone)", "Kills").TargetNumber, 12);
    Frames(1);
    EXPECT_TRUE(g.isPaused);
}

TEST_F(GeneralScrWindowsTest, LosingTheOtherDevicePaysWhatWasEarned) {
    struct Case {
        bool waveFlag;
        float diamonds;
        bool star;
        const char* label;
    };
    // Thirty kills earn one diamond, rounded down, so 95 kills give 3. With entry 10 of the spells
    // set, the wave number 7 is added, which makes 10 and shows the star and the label.
    for (const Case& c : {Case{true, 10, true, "= 7"}, Case{false, 3, false, ""}}) {
        Restart();
        PutWindows();
        GeneralScr& g = Start();
        g.Almazes = 5;
        Load("Game_level");
        g.SpellsArray[10] = c.waveFlag ? 1 : 0;
        Waves().KilledZombies = 95;
        Waves().CurrentWave = 7;
        g.isMultiplayer = true;  // and the front reports no connection
        Frames(1);
        SCOPED_TRACE(c.waveFlag ? "wave bonus" : "no bonus");
        ASSERT_NE(Object("WindowDisconnectObj(Clone)"), nullptr);
        EXPECT_FLOAT_EQ(Counter("WindowDisconnectObj(Clone)", "Kills").TargetNumber, 95);
        EXPECT_FLOAT_EQ(Counter("WindowDisconnectObj(Clone)", "Diamonds").TargetNumber, c.diamonds);
        // The wave director is told 3 in both cases, so the figure it receives leaves the bonus
        // out.
        EXPECT_FLOAT_EQ(Waves().AlmazesCollected, 3);
        EXPECT_EQ(g.Almazes, 5 + static_cast<int>(c.diamonds));
        EXPECT_EQ(store->saved().GetInt("Almazes", -1), g.Almazes);
        EXPECT_EQ(Active("Canvas/WindowDisconnectObj(Clone)/Bonus/Star"), c.star);
        EXPECT_EQ(Object("WindowDisconnectObj(Clone)")->transform().Find("WaveLabel")->gameObject()
                      .GetComponent<ui::Text>()->text, c.label);
        // The link is still down in these frames, so the controller must notice that the window is
        // already open and neither pay nor open another.
        Frames(3);
        EXPECT_EQ(world->CountObjectsNamed("WindowDisconnectObj(Clone)"), 1);
        EXPECT_EQ(g.Almazes, 5 + static_cast<int>(c.diamonds));  // paid once
    }
}

TEST_F(GeneralScrWindowsTest, TheDisconnectPaymentStaysWithinTheRange) {
    GeneralScr& g = Start();
    // The payment of 20 would pass the 32-bit limit by 13, so the purse stops at the limit.
    g.Almazes = 2147483640;
    Load("Game_level");
    Waves().KilledZombies = 600;  // 20 diamonds
    g.isMultiplayer = true;
    Frames(1);
    ASSERT_NE(Object("WindowDisconnectObj(Clone)"), nullptr);
    EXPECT_EQ(g.Almazes, 2147483647);
    EXPECT_EQ(store->saved().GetInt("Almazes", -1), 2147483647);
}

TEST_F(GeneralScrWindowsTest, NoDisconnectWindowWhilePausedConnectedOrAlone) {
    GeneralScr& g = Start();
    Load("Game_level");
    Frames(2);  // alone: nothing
    EXPECT_EQ(Object("WindowDisconnectObj(Clone)"), nullptr);
    g.isMultiplayer = true;
    // This must be set before the next frame, because two-device play without a link opens the
    // window at once.
    Front().connected = true;
    Frames(2);
    EXPECT_EQ(Object("WindowDisconnectObj(Clone)"), nullptr);
    g.Pause();
    Frames(1);
    ASSERT_TRUE(g.isPaused);
    // The controller looks at the state of the link and not at the moment it broke, so a loss
    // during the pause is still handled once the pause ends.
    Front().connected = false;  // lost while paused
    Frames(2);
    EXPECT_EQ(Object("WindowDisconnectObj(Clone)"), nullptr);
    world->Destroy(Object("WindowPauseObj(Clone)"));
    Frames(2);  // unpaused in the first, the window in the second
    EXPECT_NE(Object("WindowDisconnectObj(Clone)"), nullptr);
}

// ----- connecting -----

struct GeneralScrConnectTest : GeneralScrTest {
    GeneralScrConnectTest() {
        // The tag matters as much as the name: a failed connection is later checked by counting
        // the objects tagged Loader.
        PutTemplate("Loader", R"({"name": "Loader", "tag": "Loader", "components": [{"type": "RectTransform"}]})");
        PutTemplate("Error", R"({"name": "Error", "components": [{"type": "RectTransform"}]})");
        PutScene("MultiplClient_level", R"({"name": "Canvas"})");
        Prepare(R"(, "LoaderObj": "Loader", "ErrorConnectionObj": "Error")");
    }
};

TEST_F(GeneralScrConnectTest, OfferingAGameMakesThisDeviceTheServerAndWaits) {
    GeneralScr& g = Start();
    EXPECT_TRUE(g.Call("RunGoogleCreate"));
    EXPECT_FALSE(g.isServer) << "asked for by a call by name, run in this frame's calls";
    Frames(1);
    EXPECT_TRUE(g.isServer);
    EXPECT_TRUE(g.isMultiplayer);
    EXPECT_EQ(Front().calls, std::vector<std::string>{"ServerCreate"});
    engine::GameObject* loader = Object("Loader(Clone)");
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(&loader->transform().parent()->gameObject(), Object("Canvas"));
}

TEST_F(GeneralScrConnectTest, JoiningOpensTheSearchAsTheClient) {
    GeneralScr& g = Start();
    // Set beforehand to show that joining clears a server role left from earlier.
    g.isServer = true;
    EXPECT_TRUE(g.Call("RunGoogleConnect"));
    // Two frames leave time for the call by name and then for the scene load it asks for.
    Frames(2);
    EXPECT_EQ(world->activeSceneName(), "MultiplClient_level");
    EXPECT_FALSE(g.isServer);
    EXPECT_TRUE(g.isMultiplayer);
    EXPECT_TRUE(Front().calls.empty());
}

TEST_F(GeneralScrConnectTest, AnyPartnerOnlyWaitsAndTheOldCommandsDoNothing) {
    GeneralScr& g = Start();
    EXPECT_TRUE(g.Call("RunGoogleRandomConnect"));
    // These three are still registered, so the call by name succeeds and a button bound to them
    // finds its method, but they change nothing.
    EXPECT_TRUE(g.Call("CreateServer"));
    EXPECT_TRUE(g.Call("CreateClient"));
    EXPECT_TRUE(g.Call("LeaveRoom"));
    Frames(2);
    EXPECT_TRUE(g.isMultiplayer);
    EXPECT_FALSE(g.isServer);
    EXPECT_EQ(world->CountObjectsNamed("Loader(Clone)"), 1);
    EXPECT_TRUE(Front().calls.empty());
    EXPECT_EQ(world->activeSceneName(), "Main_level");
}

TEST_F(GeneralScrConnectTest, AFailedConnectionTakesOneIndicatorAndShowsTheError) {
    GeneralScr& g = Start();
    g.GoogleRandomConnect();
    g.GoogleRandomConnect();
    g.OnRoomConnected(false);
    Frames(1);
    // Two waiting indicators were opened and one failure removes just one of them, so one is left.
    EXPECT_EQ(world->FindGameObjectsWithTag("Loader").size(), 1u);
    EXPECT_EQ(world->CountObjectsNamed("Error(Clone)"), 1);
    g.OnRoomConnected(true);
    Frames(1);
    EXPECT_EQ(world->activeSceneName(), "Levels_level");
}

TEST_F(GeneralScrConnectTest, FullDisconnectEndsTwoDevicePlayAndOnlyThenTheLink) {
    GeneralScr& g = Start();
    g.isServer = true;  // flags without two-device play: nothing to close
    // The role flag is cleared even here, but no disconnect is sent because there was no
    // two-device play to end.
    g.FullDisconnect();
    EXPECT_TRUE(Front().calls.empty());
    EXPECT_FALSE(g.isServer);
    g.isMultiplayer = true;
    g.isServer = true;
    g.FullDisconnect();
    EXPECT_EQ(Front().calls, std::vector<std::string>{"Disconnect"});
    EXPECT_FALSE(g.isMultiplayer);
    EXPECT_FALSE(g.isServer);
}

TEST_F(GeneralScrWindowsTest, TheLevelStaysStillBehindTheDisconnectWindow) {
    GeneralScr& g = Start();
    Load("Game_level");
    g.isMultiplayer = true;
    Frames(1);
    ASSERT_NE(Object("WindowDisconnectObj(Clone)"), nullptr);
    // The window holds the pause over several frames, just as the pause window does.
    Frames(5);
    EXPECT_TRUE(g.isPaused);
    world->Destroy(Object("WindowDisconnectObj(Clone)"));
    // The link has to be back before the next frame. Otherwise the controller would still see a
    // lost device, open a new window and stay paused.
    Front().connected = true;
    Frames(2);
    EXPECT_FALSE(g.isPaused);
}

}  // namespace
}  // namespace holdout
