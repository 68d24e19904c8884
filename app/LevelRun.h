#pragma once

#include "app/Game.h"

#include <cstdint>
#include <string>

namespace holdout {

/// How a played level ended.
struct LevelOutcome {
    std::string scene;
    int players = 1;
    std::uint64_t seed = 1;
    std::string outcome = "timeout";  ///< "win", "defeat" or "timeout"
    int wave = 0;
    int waves = 0;
    int killed = 0;
    int diamonds = 0;
    /// The lowest health any player's hero reached, as a fraction of its full health (0 to 1).
    double minHp = 1;
    /// Times a player's hero fell over the level.
    int deaths = 0;
    std::int64_t frames = 0;
    double simSeconds = 0;

    /// One JSON line, its keys in a fixed order.
    std::string ToJson() const;
};

/// Plays the level the game has started in (Game::Start) until it is won or lost or the
/// options' time is up. Throws std::runtime_error for a scene without a wave director.
LevelOutcome PlayLevel(Game& game);

}  // namespace holdout
