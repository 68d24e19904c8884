#pragma once

#include "app/Replay.h"
#include "platform/engine/System.h"
#include "platform/input/InputSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace engine {
class World;
}

namespace holdout {

/// Plays a replay into a world built from it: as the level's scene begins to load it puts the random source
/// where the recording found it; from the level's first frame on it drives the controls (the input system's
/// override) and the interface (the event system, muted to the live pointer) with the recorded frames, and
/// compares the world's hash with the recorded ones. A mismatch stops the input and is kept as `divergedAt`.
class ReplayPlayer final : public engine::System, public input::InputSource {
public:
    /// Installs a player into the world before Game::Start.
    static std::shared_ptr<ReplayPlayer> Install(engine::World& world, Replay replay);

    const Replay& replay() const { return replay_; }
    bool started() const { return started_; }
    /// Every recorded frame has been played (or the course left the recording).
    bool done() const { return played_ >= total_ - (holdLast_ ? 1 : 0) || divergedAt_.has_value(); }
    std::int64_t played() const { return played_; }
    std::optional<std::int64_t> divergedAt() const { return divergedAt_; }
    /// The time of the frame to play next (the last one's once done).
    float nextFrameTime() const;
    /// The clock's frame count and time the recording had after the frames played so far.
    std::int64_t recordedFrames() const { return replay_.startFrame + played_; }
    double recordedTime() const { return time_; }

    /// Off: the hashes are not compared (the input is played on a game whose course means to differ).
    void setChecking(bool on) { checking_ = on; }
    /// On: the last recorded frame is not played. A recording stops as its level is left, so its last frame is
    /// the one whose input left it (the pause window's Menu, the win window's Next); a viewer in the window is
    /// left looking at the level rather than at the next scene half made.
    void setHoldingLastFrame(bool on) { holdLast_ = on; }

    /// Called as the level's scene begins to unload (the recording stopped there).
    void OnLeaving(std::function<void()> callback) { leaving_ = std::move(callback); }

    void SceneUnloading(engine::World& world) override;
    void SceneLoaded(engine::World& world) override;
    void PollInput(engine::World& world) override;
    void Write(input::InputFrame& out, std::int64_t frame) override;

private:
    ReplayPlayer(engine::World& world, Replay replay);

    engine::World& world_;
    Replay replay_;
    std::int64_t total_ = 0;
    bool started_ = false;
    bool checking_ = true;
    bool holdLast_ = false;
    std::int64_t played_ = 0;
    std::optional<std::int64_t> divergedAt_;
    std::function<void()> leaving_;
    double time_ = 0;
    // Where the two streams stand: a run and the frames of it used.
    std::size_t timeRun_ = 0, inputRun_ = 0, check_ = 0;
    std::uint32_t timeUsed_ = 0, inputUsed_ = 0;
};

}  // namespace holdout
