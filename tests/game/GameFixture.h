#pragma once

#include "app/Game.h"
#include "app/Options.h"

#include <filesystem>
#include <memory>
#include <string>

namespace gametest {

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

}  // namespace gametest
