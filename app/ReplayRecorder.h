#pragma once

#include "app/LevelRun.h"
#include "app/Replay.h"
#include "platform/engine/System.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class World;
}
namespace input {
class InputFrame;
}

namespace holdout {

/// Records every level the world plays: when a level's scene loads it notes what shaped the simulation (the
/// random source, players, heroes, the stored progress), then every frame's time and input as it reaches the
/// heroes and a hash of the world every Replay::kCheckEvery frames. A level that ends, is left, or is still
/// running when the recorder finishes is handed to `save` (a two-device level is not recorded: its course
/// depends on the other device).
class ReplayRecorder final : public engine::System {
public:
    using Save = std::function<void(const Replay&)>;

    /// Installs a recorder into the world (a frame stage, the input system's tap, the interface's observer).
    /// `seed` is the game's seed, kept for the outcome line.
    static std::shared_ptr<ReplayRecorder> Install(engine::World& world, std::string gameVersion, std::uint64_t seed,
                                                   Save save);

    /// Hands the level being recorded to `save`; `outcome`, when given, is the outcome line the run printed.
    /// Returns the outcome kept, or nullopt when no level was being recorded.
    std::optional<LevelOutcome> Finish(const std::optional<LevelOutcome>& outcome = std::nullopt);
    /// The outcome of the level last handed to `save` in full.
    const std::optional<LevelOutcome>& lastKept() const { return lastKept_; }
    bool recording() const { return replay_.has_value(); }

    void SceneUnloading(engine::World& world) override;
    void SceneLoaded(engine::World& world) override;

private:
    ReplayRecorder(engine::World& world, std::string gameVersion, std::uint64_t seed, Save save);
    void Tap(const input::InputFrame& frame);
    void Observe(const ui::EventSystem::PointerCall& call);

    engine::World& world_;
    std::string gameVersion_;
    std::uint64_t seed_;
    Save save_;
    /// What stood as the last scene began to unload: the start of a level, if a level loads.
    std::optional<Replay> next_;
    std::optional<Replay> replay_;
    std::optional<LevelWatch> watch_;
    std::vector<ui::EventSystem::PointerCall> pointer_;  // since the last frame's input
    bool savedEnd_ = false;
    std::optional<LevelOutcome> lastKept_;
};

}  // namespace holdout
