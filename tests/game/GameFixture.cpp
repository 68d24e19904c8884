#include "tests/game/GameFixture.h"

#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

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
    if (o == nullptr) return false;
    auto* rect = o->GetComponent<ui::RectTransform>();
    ui::Canvas* canvas = ui::Canvas::RootOf(*o);
    auto* events = world().service<ui::EventSystem>();
    if (rect == nullptr || canvas == nullptr || events == nullptr) return false;
    const auto corners = rect->CanvasCorners();
    const engine::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    const engine::Vector2 screen = canvas->CanvasToScreen(centre, ui::Screen::SizeOf(world()));
    events->PointerDown(ui::EventSystem::kMousePointer, screen);
    events->PointerUp(ui::EventSystem::kMousePointer, screen);
    return true;
}

}  // namespace gametest
