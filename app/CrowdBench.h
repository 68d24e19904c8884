#pragma once

#include "app/Game.h"
#include "app/Options.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace holdout {

class ZombieScr;

/// What the crowd benchmark measured.
struct CrowdResult {
    int zombies = 0;
    int frames = 0;
    double seconds = 0;
    std::string ToLine() const;
};

/// The game's options for the benchmark: the first level (unless another is named) with four
/// players, headless, no autopilot.
Options CrowdOptions(Options options);

/// The load of the benchmark, set up in a started game and started itself (one frame run):
/// `zombies` zombies of the level's own templates, with their movers, physics and components, on
/// the level, with four heroes standing still and twenty obstacles. Nobody dies (but the kinds
/// that blow themselves up at their own attack), so the crowd stays nearly whole.
std::vector<engine::Ref<ZombieScr>> PlaceCrowd(Game& game, int zombies);

/// The simulation under load: the crowd of PlaceCrowd, then `frames` frames run headless without
/// drawing, timed. The game must have been started with CrowdOptions (Game::Start).
CrowdResult RunCrowd(Game& game, int zombies, int frames);

}  // namespace holdout
