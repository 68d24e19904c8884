#pragma once

#include "app/Game.h"
#include "app/Options.h"

#include <filesystem>
#include <memory>
#include <string>

namespace devicelink {
class LoopbackPair;
class Transport;
}
namespace engine {
class Component;
}
namespace holdout {
class GeneralScr;
}

namespace gametest {

/// The running test program, which the game uses to find its data.
std::filesystem::path ProgramPath();

/// The whole game, headless, with its shipped data and a fresh folder of saved progress.
struct GameFixture {
    explicit GameFixture(const std::string& scene = "", std::uint64_t seed = 1);
    ~GameFixture();

    engine::World& world() { return game->world(); }
    void Frames(int n) { game->RunFrames(n); }
    /// Presses and releases the pointer over the centre of the named interface object;
    /// false when it is not there.
    bool Click(const std::string& objectName);

    std::filesystem::path saveDir;
    std::unique_ptr<holdout::Game> game;
};

/// One device of a two-device game: the whole game on the main menu, `link` its end of the
/// connection, its role chosen, a fresh folder of saved progress.
struct DeviceFixture {
    DeviceFixture(std::shared_ptr<devicelink::Transport> link, bool server);
    ~DeviceFixture();

    engine::World& world() { return game->world(); }
    engine::Component* director();
    /// Clicks the named button under "Canvas", hidden ones included.
    void Click(const std::string& name);

    std::filesystem::path saveDir;
    std::unique_ptr<holdout::Game> game;
    holdout::GeneralScr* general = nullptr;
};

/// A server and a client joined in memory, both in `scene`.
struct DevicePair {
    explicit DevicePair(const std::string& scene);
    ~DevicePair();

    /// `n` frames of both, the server's first each time.
    void Frames(int n);

    std::shared_ptr<devicelink::LoopbackPair> link;
    DeviceFixture server;
    DeviceFixture client;
};

}  // namespace gametest
