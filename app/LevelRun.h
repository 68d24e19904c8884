#pragma once

#include "app/Game.h"
#include "core/GeneralScr.h"
#include "platform/engine/Ref.h"
#include "waves/GameManagerScr.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <string>

namespace holdout {

/// How a played level ended.
struct LevelOutcome {
    std::string scene;
    int players = 1;
    std::uint64_t seed = 1;
    std::string outcome = "timeout";  ///< "win", "defeat" or "timeout"; a recording also knows "left"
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

    /// The outcome as JSON, its keys in a fixed order (the heroes' figures only when known).
    nlohmann::ordered_json ToJsonValue() const;
    /// The same as one JSON line.
    std::string ToJson() const;
    bool operator==(const LevelOutcome&) const = default;
    /// Equal to `played` in everything this outcome knows (a replay of an older format has no heroes' figures).
    bool Matches(const LevelOutcome& played) const;

    /// `minHp` and `deaths` of an outcome that never knew them.
    static constexpr int kNotRecorded = -1;
};

/// Follows the level that has just loaded: whether it was won, lost or left, and its figures.
class LevelWatch {
public:
    /// Throws std::runtime_error for a world without the general controller or a scene without a wave director.
    /// `players` heroes are watched for their lowest health and their falls (not a companion bot).
    LevelWatch(engine::World& world, int players);

    /// Looks at the level after a frame; true once it is won or lost or the level was left.
    bool Ended();
    /// Takes in the players' heroes after a frame of play, until the level is decided. Not while a scene
    /// unloads: its heroes are no longer in play.
    void LookAtHeroes();
    bool left() const { return !manager_; }
    /// "win", "defeat" or "timeout" as seen so far.
    const std::string& outcome() const { return outcome_; }
    /// The level's figures now, with the outcome seen so far (the clock's as they stand).
    LevelOutcome Read() const;

private:
    engine::World& world_;
    engine::Ref<GeneralScr> general_;
    engine::Ref<GameManagerScr> manager_;
    std::string scene_;
    int diamondsBefore_ = 0;
    std::string outcome_ = "timeout";
    static constexpr int kSeats = 4;
    int players_;
    double minHp_ = 1;
    int deaths_ = 0;
    std::array<bool, kSeats> down_{};

};

/// Plays the level the game has started in (Game::Start) until it is won or lost or the
/// options' time is up. Throws std::runtime_error for a scene without a wave director.
LevelOutcome PlayLevel(Game& game);

}  // namespace holdout
