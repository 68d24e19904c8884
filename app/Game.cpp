#include "app/Game.h"

#include "app/Autopilot.h"
#ifdef __EMSCRIPTEN__
#include "app/BrowserSaves.h"
#endif
#include "app/ComponentTable.h"
#include "ads/SponsorCardNetwork.h"
#include "core/GeneralScr.h"
#include "core/Language.h"
#include "core/Settings.h"
#include "hud/LevelHudScr.h"
#include "menus/LevelsBtScr.h"
#include "platform/adnet/AdNetworks.h"
#include "platform/audio/AudioStage.h"
#include "platform/audio/RecordingAudioManager.h"
#include "platform/engine/DataError.h"
#include "platform/engine/PlatformInfo.h"
#include "platform/engine/RecordingLinkOpener.h"
#include "platform/link/LanTransport.h"
#include "platform/link/NullTransport.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/FilePrefStore.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyBindings.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/ui/SkeletonDrawing.h"
#include "platform/ui/UiRegistration.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>

namespace holdout {

namespace {

engine::DataFiles FindData(const std::filesystem::path& programPath) {
    // The override is only ever read as a folder of data files; the lookups refuse names that climb out of it.
    const char* chosen = std::getenv("HOLDOUT_DATA_DIR");
    const auto search = engine::DataFiles::FindFolders(programPath, chosen != nullptr ? chosen : "");
    if (search.folders.empty()) {
        throw engine::DataError("data", "", "the game's data folder was not found: " + search.problem);
    }
    engine::DataFiles files;
    for (const auto& folder : search.folders) files.AddFolder(folder);
    return files;
}

}  // namespace

Game::Game(const Options& options, const std::filesystem::path& programPath) : options_(options) {
    world_ = std::make_unique<engine::World>(BuildComponentTable(), FindData(programPath), options.seed);
    world_->clock().setTargetFrameRate(static_cast<int>(options.fps));
    if (options.headless) world_->clock().setFixedDeltaTime(1.0f / options.fps);
    InstallServices();
    InstallLink();
}

void Game::InstallServices() {
    engine::World& w = *world_;
#ifdef __EMSCRIPTEN__
    auto writer = std::make_shared<BrowserPrefFileWriter>();
#else
    std::shared_ptr<prefs::PrefFileWriter> writer;  // the real file system
#endif
    if (options_.memoryProgress) {
        w.SetService<prefs::PrefStore>(std::make_shared<prefs::MemoryPrefStore>());
    } else {
        auto store = std::make_shared<prefs::FilePrefStore>(options_.dataDir, writer);
#ifdef __EMSCRIPTEN__
        // One save as the game starts tells whether the browser keeps its storage; the main menu shows a refusal.
        store->Save();
#endif
        w.SetService<prefs::PrefStore>(std::move(store));
    }
    if (!options_.lang.empty()) w.SetService(std::make_shared<Language>(options_.lang));
    const bool kept = options_.settingsKept && !options_.settingsFile.empty();
    auto settings = kept ? Settings::FromFile(options_.settingsFile, writer) : std::make_shared<Settings>();
    w.SetService<input::KeyBindings>(settings->bindingsService());
    w.SetService(std::move(settings));
    skeleton::InstallSkeletonAssets(w);
    input::InputSystem::Install(w);
    physics::PhysicsWorld::Install(w);
    ui::InstallUi(w);
    ui::SkeletonDrawing::Install(w);

    auto clips = std::make_shared<audio::ClipLibrary>();
    for (const auto& folder : w.files().folders()) {
        std::error_code ec;
        if (std::filesystem::is_directory(folder / "sounds", ec)) {
            try {
                clips->LoadFolder(folder / "sounds");
            } catch (const std::exception& e) {
                spdlog::error("sounds: {}", e.what());
            }
        }
    }
    // Headless runs hear through the recorder; the window replaces it with the real output.
    audio::AudioStage::Install(w, std::make_shared<audio::RecordingAudioManager>(), clips);
    w.SetService<devicelink::Transport>(std::make_shared<devicelink::NullTransport>());
    // No ad network's SDK on the desktop: our own sponsor card stands in for both networks.
    auto pacing = std::make_shared<SponsorCardPacing>();
    w.SetService(std::make_shared<adnet::AdNetworks>(
        adnet::AdNetworks{std::make_shared<SponsorCardNetwork>(w, "SponsorCard", pacing),
                          std::make_shared<SponsorCardNetwork>(w, "SponsorCard", pacing)}));
    // The desktop game unless asked to show another build's interface; links are only recorded
    // until a window replaces the opener.
    const engine::PlatformKind kind = options_.platform == "web"     ? engine::PlatformKind::WebBrowser
                                      : options_.platform == "phone" ? engine::PlatformKind::Phone
                                                                     : engine::PlatformKind::Desktop;
    w.SetService(std::make_shared<engine::PlatformInfo>(kind));
    w.SetService(std::make_shared<LevelHudChoice>(LevelHudChoice{options_.hud}));
    w.SetService(sdl::FrontEnd::NamedButtonHints());  // the window's front end replaces it with one it feeds
    w.SetService<engine::LinkOpener>(std::make_shared<engine::RecordingLinkOpener>());
}

void Game::Start() {
    world_->LoadSceneList();
    if (world_->sceneList().empty()) throw engine::DataError("scenes/scenes.json", "/scenes", "no scenes listed");
    // The first scene brings the controller that lives for the whole run; any other scene is
    // reached from it, as a player would.
    const std::string first = world_->sceneList().front();
    world_->LoadSceneNow(first);
    const std::string target = options_.scene.empty() ? first : options_.scene;
    if (target == first) return;
    RunFrames(1);
    if (auto* general = GeneralScr::Of(*world_)) {
        general->PlayersCount = options_.players;
        for (std::size_t i = 0; i < options_.heroes.size() && i < general->SelectedHeroes.size(); ++i) {
            general->SelectedHeroes[i] = options_.heroes[i];
        }
        SelectLevel(*general, target);
    }
    world_->LoadScene(target);
    RunFrames(1);
    if (world_->activeSceneName() != target) {
        throw engine::DataError("scenes/" + target + ".json", "", "the scene did not load");
    }
    if (options_.autoplay) {
        if (auto* input = world_->service<input::InputSystem>()) {
            const auto profile = ParseAutopilotProfile(options_.autoplayProfile).value_or(AutopilotProfile::Skilled);
            input->AddSource(std::make_shared<Autopilot>(*world_, options_.players, profile, options_.seed));
        }
    }
}

void Game::SelectLevel(GeneralScr& general, const std::string& scene) {
    // A level is chosen in the level list, which the level-selection scene holds: the level index
    // (which a defeat pays by) follows the scene's place in that list.
    const std::string levels = "Levels_level";
    const auto& scenes = world_->sceneList();
    if (scene == levels || std::find(scenes.begin(), scenes.end(), levels) == scenes.end()) return;
    world_->LoadSceneNow(levels);  // read, not played: no frame runs in it
    const auto* catalog = world_->FindObjectOfType<LevelsBtScr>();
    if (catalog == nullptr) return;
    for (std::int32_t i = 0; auto name = catalog->LevelNameAt(i); ++i) {
        if (*name == scene) {
            general.LevelIndex = i;
            return;
        }
    }
}

void Game::RunFrames(int frames) {
    for (int i = 0; i < frames && !world_->quitRequested(); ++i) world_->Frame();
}

void Game::InstallLink() {
    if (options_.link != "lan") return;  // the link that never connects stays
    devicelink::LanTransport::Settings link;
    link.port = static_cast<std::uint16_t>(options_.linkPort);
    link.discoveryPort = link.port;
    link.name = options_.linkName;
    world_->SetService<devicelink::Transport>(std::make_shared<devicelink::LanTransport>(link));
}

}  // namespace holdout
