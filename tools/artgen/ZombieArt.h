#pragma once

#include "tools/artgen/FigureBuilder.h"

#include <string>
#include <vector>

namespace artgen {

/// The ten zombie kinds ("Zombie1" … "Zombie10" for TypeZombie 1 to 10), facing −x (left) unflipped, with the
/// origin between the feet. Every kind plays "Idle", "Walk", "Attack" (which fires the "Attack" event at the
/// strike, the spit or the burst), "Hit" (the flinch), "Die" (ends lying down: the corpse plays it and holds the
/// last pose) and "Dead". Kinds 1 and 6 carry several looks as skins for a random choice.
class ZombieArt {
public:
    struct Zombie {
        std::string name;
        FigureBuilder figure;
        /// The skins a template should list for the random look; empty for kinds with one look.
        std::vector<std::string> looks;
        /// The mouth in skeleton space while idle: where spit leaves and attack effects show.
        skeleton::Point mouth;
        /// Seconds into "Attack" at which the "Attack" event fires.
        float strike = 0;
    };

    static std::vector<Zombie> Build();
};

}  // namespace artgen
