#include "app/Game.h"

#include "app/ComponentTable.h"
#include "platform/engine/DataError.h"

#include <spdlog/spdlog.h>

namespace holdout {

namespace {

engine::DataFiles FindData(const std::filesystem::path& programPath) {
    engine::DataFiles files;
    if (auto shipped = engine::DataFiles::FindShippedData(programPath)) files.AddFolder(*shipped);
    if (auto generated = engine::DataFiles::FindGeneratedData(programPath)) files.AddFolder(*generated);
    return files;
}

}  // namespace

Game::Game(const Options& options, const std::filesystem::path& programPath) : options_(options) {
    engine::DataFiles files = FindData(programPath);
    if (files.folders().empty()) throw engine::DataError("data", "", "the game's data folder was not found");
    world_ = std::make_unique<engine::World>(BuildComponentTable(), std::move(files), options.seed);
    world_->clock().setTargetFrameRate(static_cast<int>(options.fps));
    if (options.headless) world_->clock().setFixedDeltaTime(1.0f / options.fps);
}

void Game::Start() {
    world_->LoadSceneList();
    std::string scene = options_.scene;
    if (scene.empty()) {
        if (world_->sceneList().empty()) throw engine::DataError("scenes/scenes.json", "/scenes", "no scenes listed");
        scene = world_->sceneList().front();
    }
    world_->LoadSceneNow(scene);
}

void Game::RunFrames(int frames) {
    for (int i = 0; i < frames && !world_->quitRequested(); ++i) world_->Frame();
}

}  // namespace holdout
