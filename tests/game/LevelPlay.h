#pragma once

#include "tests/game/GameFixture.h"

#include "platform/engine/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace holdout {
class GeneralScr;
class HeroScr;
}  // namespace holdout
namespace input {
class ScriptedInput;
}

namespace gametest {

/// A shipped level entered from the main menu as a player would, with keys to tap.
struct LevelPlay {
    /// `firstHero`: player 1's choice of hero (0 to 3).
    explicit LevelPlay(const std::string& scene, std::uint64_t seed = 1, int players = 1, std::int32_t firstHero = 0);

    engine::World& world() { return game.world(); }
    holdout::GeneralScr& general();
    holdout::HeroScr& hero(int player = 1);
    /// A copy of the named template at `at`.
    engine::GameObject& Spawn(const std::string& templateName, const engine::Vector3& at);
    void Seconds(float seconds) { game.Frames(static_cast<int>(seconds * 60)); }
    /// Taps a virtual button and lets two frames pass.
    void Tap(const std::string& button);
    /// No wave starts and no supply box drops: only the test's own zombies come.
    void StopWaves();
    /// Every hero, companions included, holds its fire.
    void HoldFire();

    GameFixture game;
    std::shared_ptr<input::ScriptedInput> keys;
};

}  // namespace gametest
