#include "tests/game/GameFixture.h"

#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#include <unistd.h>

namespace gametest {

namespace {

std::filesystem::path ProgramPath() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec);
}

}  // namespace

GameFixture::GameFixture(const std::string& scene, std::uint64_t seed) {
    saveDir = std::filesystem::temp_directory_path() /
              ("holdout-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    holdout::Options options;
    options.headless = true;
    options.scene = scene;
    options.seed = seed;
    options.dataDir = saveDir;
    options.lang = "en";
    game = std::make_unique<holdout::Game>(options, ProgramPath());
    game->Start();
}

GameFixture::~GameFixture() {
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(saveDir, ec);
}

bool GameFixture::Click(const std::string& objectName) {
    engine::GameObject* o = world().Find(objectName);
    auto* rect = o != nullptr ? o->GetComponent<ui::RectTransform>() : nullptr;
    auto* events = world().service<ui::EventSystem>();
    const auto screen = rect != nullptr ? rect->ScreenCentre() : std::nullopt;
    if (!screen || events == nullptr) return false;
    events->PointerDown(ui::EventSystem::kMousePointer, *screen);
    events->PointerUp(ui::EventSystem::kMousePointer, *screen);
    return true;
}

}  // namespace gametest
