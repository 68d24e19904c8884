/*
 * Builds and tears down the headless games that tests run in, alone or as a server and client
 * joined in memory. Each fixture names its own save folder, fills the options, starts a game on
 * them, and deletes the folder once the game is gone. A device gets its transport before the game
 * starts and its role after the first frame; the pair loads its scene only when both devices are
 * set up.
 */
#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "platform/engine/World.h"
#include "platform/link/LoopbackPair.h"
#include "platform/link/Transport.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/UniScrs.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace gametest {

namespace {

// Only builds the path. The process id keeps test programs running side by side apart, and the
// owner's address separates fixtures alive together in one process.
std::filesystem::path FreshSaveDir(const std::string& kind, const void* owner) {
    return std::filesystem::temp_directory_path() /
           ("holdout-" + kind + "-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(owner)));
}

}  // namespace

std::filesystem::path ProgramPath() {
    // With an error code the call does not throw; a failed lookup gives an empty path.
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec);
}

GameFixture::GameFixture(const std::string& scene, std::uint64_t seed) {
    saveDir = FreshSaveDir("game-test", this);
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
    // Members outlive the destructor's body, so without this reset the game would still be running
    // while its folder is removed.
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(saveDir, ec);
}

// True means the press and release were sent at the object's centre, not that a button reacted.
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

DeviceFixture::DeviceFixture(std::shared_ptr<devicelink::Transport> link, bool server) {
    saveDir = FreshSaveDir(server ? "server-test" : "client-test", this);
    holdout::Options options;
    options.headless = true;
    options.seed = server ? 7 : 8;
    options.dataDir = saveDir;
    options.lang = "en";
    game = std::make_unique<holdout::Game>(options, ProgramPath());
    world().SetService<devicelink::Transport>(std::move(link));
    game->Start();
    game->RunFrames(1);
    general = world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>();
    general->isMultiplayer = true;
    general->isServer = server;
}

DeviceFixture::~DeviceFixture() {
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(saveDir, ec);
}

engine::Component* DeviceFixture::director() {
    return world().Find("GameManager")->GetComponent("GameManagerScr");
}

void DeviceFixture::Click(const std::string& name) {
    engine::GameObject* o = holdout::UniScrs::FindObject(*world().Find("Canvas"), name);
    // A failed assertion leaves only this function; the calling test runs on.
    ASSERT_NE(o, nullptr) << name;
    o->GetComponent<ui::Button>()->Click();
}

// Both pointers share ownership of the whole pair while pointing at one end, so the link lives as
// long as either game holds its transport.
DevicePair::DevicePair(const std::string& scene)
    : link(std::make_shared<devicelink::LoopbackPair>(true)),
      server(std::shared_ptr<devicelink::Transport>(link, &link->first()), true),
      client(std::shared_ptr<devicelink::Transport>(link, &link->second()), false) {
    server.world().LoadScene(scene);
    client.world().LoadScene(scene);
}

DevicePair::~DevicePair() = default;

void DevicePair::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        server.game->RunFrames(1);
        client.game->RunFrames(1);
    }
}

}  // namespace gametest
