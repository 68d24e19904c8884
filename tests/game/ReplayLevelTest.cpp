#include "app/GameVersion.h"
#include "app/LevelRun.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayRun.h"
#include "app/ReplayShelf.h"
#include "core/Settings.h"
#include "menus/SettingsScr.h"
#include "platform/input/ButtonHints.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyboardInput.h"
#include "heroes/CanvasScr.h"
#include "platform/engine/World.h"
#include "platform/prefs/FilePrefStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

using holdout::kGameVersion;
using holdout::LevelOutcome;
using holdout::Replay;

namespace {

std::filesystem::path Scratch(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("holdout-replay-level-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

holdout::Options Headless(const std::filesystem::path& dataDir) {
    holdout::Options o;
    o.headless = true;
    o.lang = "en";
    o.dataDir = dataDir;
    return o;
}

/// A headless run of the autopilot, recorded; `printed` is the outcome line it printed. `clockAt`: the clock's
/// time at the start, as after a long while in the menus (at 60 frames a second). `keyHints`: the panels name
/// the keys, as in a window.
Replay RecordAutopilot(const std::string& scene, int players, std::uint64_t seed, double seconds, LevelOutcome& printed,
                       double clockAt = 0, bool keyHints = false) {
    const auto dir = Scratch("record");
    holdout::Options o = Headless(dir);
    o.scene = scene;
    o.players = players;
    o.seed = seed;
    o.autoplay = true;
    o.maxSeconds = seconds;
    std::optional<Replay> kept;
    {
        holdout::Game game(o, gametest::ProgramPath());
        auto recorder = holdout::ReplayRecorder::Install(game.world(), kGameVersion, seed,
                                                         [&](const Replay& r) { kept = r; });
        game.world().RestoreClock(clockAt, static_cast<std::int64_t>(clockAt * 60));
        if (keyHints) game.world().SetService(std::make_shared<input::ButtonHints>());
        game.Start();
        printed = holdout::PlayLevel(game);
        recorder->Finish(printed);
    }
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(kept);
    return kept.value_or(Replay{});
}

/// Plays the replay's bytes as `holdout --headless --replay` does.
LevelOutcome PlayBack(const std::vector<std::uint8_t>& bytes, const holdout::Options& base,
                      const std::filesystem::path& program = gametest::ProgramPath()) {
    auto parsed = holdout::ParseReplay(bytes, kGameVersion);
    if (!parsed.replay) throw std::runtime_error(parsed.error);
    holdout::ReplayGame run = holdout::StartReplay(base, program, std::move(*parsed.replay));
    return holdout::PlayReplay(run);
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The game laid out as installed, `root`/bin beside `root`/share/holdout: a copy of the data one may change, the
/// generated art and sounds linked in. Returns the program path to give the game.
std::filesystem::path InstallCopy(const std::filesystem::path& root) {
    const auto data = root / "share" / "holdout";
    std::filesystem::create_directories(data);
    std::filesystem::copy(HOLDOUT_SOURCE_DATA_DIR, data, std::filesystem::copy_options::recursive);
    for (const auto& e : std::filesystem::directory_iterator(HOLDOUT_GENERATED_DATA_DIR)) {
        if (!std::filesystem::exists(data / e.path().filename())) std::filesystem::create_symlink(e.path(), data / e.path().filename());
    }
    std::filesystem::create_directories(root / "bin");
    return root / "bin" / "holdout";
}

}  // namespace

TEST(ReplayLevel, ARecordedRunPlaysBackToTheIdenticalOutcomeLine) {
    LevelOutcome printed;
    const Replay recorded = RecordAutopilot("Game_level2", 2, 11, 30, printed);
    EXPECT_EQ(recorded.outcome, printed);
    EXPECT_EQ(recorded.players, 2);
    EXPECT_GT(recorded.frameCount(), 30 * 60 - 10);
    EXPECT_EQ(recorded.checks.size(), static_cast<std::size_t>((recorded.frameCount() + 59) / 60));
    const auto dir = Scratch("play");
    const LevelOutcome played = PlayBack(recorded.Encode(), Headless(dir));
    EXPECT_EQ(played.ToJson(), printed.ToJson());
    EXPECT_FALSE(std::filesystem::exists(dir));  // nothing stored, not even a folder
}

TEST(ReplayLevel, ALevelBegunLateInTheRunWithKeyHintsPlaysBackOnTheRecordedClockWithout) {
    // The late start and the key hints (which only a window shows) as a level played in the window has them.
    LevelOutcome printed;
    const Replay recorded = RecordAutopilot("Game_level", 1, 5, 10, printed, 1000, true);
    EXPECT_GE(recorded.startFrame, 60000);
    EXPECT_GE(recorded.startTime, 1000.0);
    const auto dir = Scratch("late");
    auto parsed = holdout::ParseReplay(recorded.Encode(), kGameVersion);
    ASSERT_TRUE(parsed.replay) << parsed.error;
    holdout::ReplayGame run = holdout::StartReplay(Headless(dir), gametest::ProgramPath(), std::move(*parsed.replay));
    EXPECT_EQ(holdout::PlayReplay(run).ToJson(), printed.ToJson());
    // The world itself ran on the recorded clock, not on one begun with the playback.
    const engine::Clock& clock = run.game->world().clock();
    EXPECT_EQ(clock.frameCount(), printed.frames);
    EXPECT_NEAR(clock.time(), printed.simSeconds, 0.001);
}

TEST(ReplayLevel, AChangeToTheDataAfterRecordingIsCaughtByTheHash) {
    LevelOutcome printed;
    const Replay recorded = RecordAutopilot("Game_level", 1, 3, 30, printed);
    ASSERT_GT(printed.killed, 0);
    // The same game with a tougher first zombie.
    const auto root = Scratch("data");
    const auto program = InstallCopy(root);
    const auto zombie = root / "share" / "holdout" / "templates" / "Zombie1.json";
    std::string text = ReadAll(zombie);
    const auto at = text.find("\"MaxHp\": 7");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 10, "\"MaxHp\": 9");
    std::ofstream(zombie, std::ios::trunc) << text;
    try {
        PlayBack(recorded.Encode(), Headless(root / "save"), program);
        ADD_FAILURE() << "the changed game played the recording to its end";
    } catch (const holdout::ReplayDiverged& e) {
        EXPECT_GT(e.frame, 0);
        EXPECT_EQ(e.frame % Replay::kCheckEvery, 0);
        EXPECT_EQ(std::string(e.what()), "replay diverged at frame " + std::to_string(e.frame));
    }
    // The unchanged copy plays it through: the divergence is the zombie's.
    std::ofstream(zombie, std::ios::trunc) << ReadAll(std::filesystem::path(HOLDOUT_SOURCE_DATA_DIR) / "templates" / "Zombie1.json");
    EXPECT_EQ(PlayBack(recorded.Encode(), Headless(root / "save"), root / "bin" / "holdout"), printed);
    std::filesystem::remove_all(root);
}

TEST(ReplayLevel, APointerPressOnAnInterfaceButtonIsRecordedAndPlayedBack) {
    const auto dir = Scratch("pointer");
    holdout::Options o = Headless(dir);
    o.scene = "Game_level";
    o.heroes = {0};  // the soldier: his first spell puts up a tower
    std::optional<Replay> kept;
    {
        holdout::Game game(o, gametest::ProgramPath());
        auto recorder = holdout::ReplayRecorder::Install(game.world(), kGameVersion, o.seed,
                                                         [&](const Replay& r) { kept = r; });
        game.Start();
        // A smaller screen than the default, set once the level has loaded, as a window joins a game started from
        // the command line: the positions must be read in its pixels.
        game.world().service<ui::Screen>()->setSize(960, 540);
        game.RunFrames(40);
        const auto& holders = game.world().Find("Canvas")->GetComponent<holdout::CanvasScr>()->HeroesSpellsArr;
        engine::GameObject& towerButton = holders.at(0)->transform().GetChild(0)->GetChild(0)->gameObject();
        const auto at = towerButton.GetComponent<ui::RectTransform>()->ScreenCentre();
        ASSERT_TRUE(at);
        auto* events = game.world().service<ui::EventSystem>();
        events->PointerDown(ui::EventSystem::kMousePointer, *at);
        events->PointerUp(ui::EventSystem::kMousePointer, *at);
        game.RunFrames(60);
        ASSERT_NE(game.world().Find("ElectricTower(Clone)"), nullptr);
        recorder->Finish();
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->screenWidth, 960);
    std::size_t calls = 0;
    for (const auto& run : kept->inputs) calls += run.count * run.value.pointer.size();
    EXPECT_EQ(calls, 2u);  // the press and the release
    auto parsed = holdout::ParseReplay(kept->Encode(), kGameVersion);
    ASSERT_TRUE(parsed.replay) << parsed.error;
    holdout::ReplayGame run = holdout::StartReplay(Headless(dir), gametest::ProgramPath(), std::move(*parsed.replay));
    EXPECT_EQ(holdout::PlayReplay(run).ToJson(), kept->outcome.ToJson());
    EXPECT_NE(run.game->world().Find("ElectricTower(Clone)"), nullptr);
    std::filesystem::remove_all(dir);
}

TEST(ReplayLevel, AKeyChosenInTheSettingsDuringALevelIsPlayedBackAndTheLastFrameCanBeHeld) {
    using input::PlayerAction;
    using input::scancode::Letter;
    const auto dir = Scratch("settings");
    holdout::Options o = Headless(dir);
    o.scene = "Game_level";
    std::optional<Replay> kept;
    {
        holdout::Game game(o, gametest::ProgramPath());
        auto recorder = holdout::ReplayRecorder::Install(game.world(), kGameVersion, o.seed,
                                                         [&](const Replay& r) { kept = r; });
        game.Start();
        engine::World& w = game.world();
        auto keyboard = std::make_shared<input::KeyboardInput>(w.service<holdout::Settings>()->bindings());
        w.service<input::InputSystem>()->AddSource(keyboard);
        const auto tap = [&](input::Scancode code) {
            keyboard->Press(code);
            keyboard->Release(code);
            game.RunFrames(2);
        };
        const auto click = [&](const std::string& name) {
            engine::GameObject* button = w.Find(name);
            ASSERT_NE(button, nullptr) << name;
            const auto at = button->GetComponent<ui::RectTransform>()->ScreenCentre();
            ASSERT_TRUE(at) << name;
            w.service<ui::EventSystem>()->PointerDown(ui::EventSystem::kMousePointer, *at);
            w.service<ui::EventSystem>()->PointerUp(ui::EventSystem::kMousePointer, *at);
            game.RunFrames(2);
        };
        game.RunFrames(30);
        tap(input::scancode::kEscape);  // the pause window
        click("SettingsBt");
        click("Tab1");
        click(holdout::SettingsScr::KeyButtonName(1, PlayerAction::MoveRight));
        tap(Letter('L'));
        ASSERT_EQ(w.service<holdout::Settings>()->bindings()->key(1, PlayerAction::MoveRight), Letter('L'));
        tap(input::scancode::kEscape);  // the Settings window closes
        tap(input::scancode::kEscape);  // the level goes on
        keyboard->Press(Letter('L'));
        game.RunFrames(60);
        keyboard->Release(Letter('L'));
        game.RunFrames(60);
        tap(input::scancode::kEscape);
        click("MenuBt");  // left by the pause window's Menu
        ASSERT_NE(w.activeSceneName(), "Game_level");
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->outcome.outcome, "left");
    const auto playDir = Scratch("settings-play");
    for (const bool hold : {false, true}) {
        auto parsed = holdout::ParseReplay(kept->Encode(), kGameVersion);
        ASSERT_TRUE(parsed.replay) << parsed.error;
        holdout::ReplayGame run = holdout::StartReplay(Headless(playDir), gametest::ProgramPath(), std::move(*parsed.replay));
        engine::World& w = run.game->world();
        run.player->setHoldingLastFrame(hold);
        while (!run.player->done()) w.Frame(run.player->nextFrameTime());
        EXPECT_FALSE(run.player->divergedAt()) << "every hash matched, the settings window's too";
        EXPECT_EQ(w.service<holdout::Settings>()->bindings()->key(1, PlayerAction::MoveRight), Letter('L'))
            << "the key was taken in the playback too";
        // Held, the level the viewer watched stays on screen instead of the scene its last frame went to.
        if (hold) {
            EXPECT_EQ(w.activeSceneName(), "Game_level");
        } else {
            EXPECT_NE(w.activeSceneName(), "Game_level");
        }
    }
    EXPECT_FALSE(std::filesystem::exists(playDir));
    std::filesystem::remove_all(dir);
}

// One test for both, since each kept replay is a whole level: the level-1 win earns 103 diamonds that must not
// reach the stored progress.
TEST(ReplayLevel, TheKeptReplaysReachTheirRecordedOutcomesAndChangeNoStoredProgress) {
    const auto dir = Scratch("progress");
    {
        prefs::FilePrefStore store(dir);
        store.SetInt("Almazes", 5);
        ASSERT_TRUE(store.Save());
    }
    // The viewer's settings, as a window playing the replay reads them.
    std::ofstream(dir / "settings.json") << R"({"version": 1, "musicVolume": 40})";
    holdout::Options viewer = Headless(dir);
    viewer.settingsKept = true;
    viewer.settingsFile = dir / "settings.json";
    auto files = [&] {
        std::map<std::filesystem::path, std::string> contents;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) contents[e.path()] = ReadAll(e.path());
        return contents;
    };
    const auto before = files();
    ASSERT_FALSE(before.empty());
    const auto folder = std::filesystem::path(HOLDOUT_SOURCE_DATA_DIR) / ".." / "tests" / "data" / "replays";
    int played = 0, earned = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (e.path().extension() != ".replay") continue;
        SCOPED_TRACE(e.path().filename().string());
        auto parsed = holdout::ReadReplayFile(e.path(), kGameVersion);
        ASSERT_TRUE(parsed.replay) << parsed.error << " (tools/rerecord makes them anew)";
        const LevelOutcome recorded = parsed.replay->outcome;
        holdout::ReplayGame run = holdout::StartReplay(viewer, gametest::ProgramPath(), std::move(*parsed.replay));
        auto* settings = run.game->world().service<holdout::Settings>();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->values().musicVolume, 40);
        const LevelOutcome outcome = holdout::PlayReplay(run);
        EXPECT_EQ(outcome.ToJson(), recorded.ToJson());
        // What the recorded player changed in the settings holds for the playback only.
        settings->SetShowFps(!settings->values().showFps);
        settings->SetMusicVolume(run.game->world(), 90);
        earned += outcome.diamonds;
        ++played;
    }
    EXPECT_GE(played, 2);
    EXPECT_GT(earned, 0);
    EXPECT_EQ(files(), before);
    std::filesystem::remove_all(dir);
}
