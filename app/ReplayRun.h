#pragma once

#include "app/Game.h"
#include "app/LevelRun.h"
#include "app/Replay.h"
#include "app/ReplayPlayer.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace holdout {

/// The game a replay plays in: the replay's level, players, heroes, seed and frame rate, its stored progress in
/// memory only (a playback keeps nothing), no link, and its player installed. `base` gives the rest (headless
/// or not, the language, the data). Throws std::runtime_error when the replay's level is not one of this game's.
struct ReplayGame {
    std::unique_ptr<Game> game;
    std::shared_ptr<ReplayPlayer> player;
};
/// `beforeStart` sees the game before it starts (a recorder joins it there).
ReplayGame StartReplay(const Options& base, const std::filesystem::path& programPath, Replay replay,
                       const std::function<void(ReplayGame&)>& beforeStart = {});

/// The course left the recording: the hash did not match at `frame` (counted from the level's first).
struct ReplayDiverged : std::runtime_error {
    explicit ReplayDiverged(std::int64_t frame)
        : std::runtime_error("replay diverged at frame " + std::to_string(frame)), frame(frame) {}
    std::int64_t frame;
};

/// Plays every recorded frame as fast as it goes; the outcome reads as the recorded run's did. Throws
/// ReplayDiverged.
LevelOutcome PlayReplay(ReplayGame& run);

/// The outcome of the replay's level as it stands now (the recorded run's clock, the recorded undecided label).
LevelOutcome ReplayOutcome(const ReplayPlayer& player, const LevelWatch& watch);

}  // namespace holdout
