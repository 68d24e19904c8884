#pragma once

#include "app/Game.h"

#include <cstdint>
#include <string>

namespace holdout {

/// What the crowd benchmark measured.
struct CrowdResult {
    int zombies = 0;
    int frames = 0;
    double seconds = 0;
    std::string ToLine() const;
};

/// The simulation under load: `zombies` zombies of the level's own templates, with their movers,
/// physics and components, on the first level, with four heroes standing still and twenty
/// obstacles; `frames` frames run headless without drawing. Nobody dies, so the crowd stays whole.
/// The game must have been started in a level with four players (Game::Start).
CrowdResult RunCrowd(Game& game, int zombies, int frames);

}  // namespace holdout
