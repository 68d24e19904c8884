#pragma once

#include "tools/artgen/FigureBuilder.h"
#include "tools/artgen/HumanoidRig.h"
#include "tools/artgen/WeaponArt.h"

#include <array>
#include <string>
#include <vector>

namespace artgen {

/// The four hero kinds, facing +x (right) unflipped, about 110 to 130 units tall with the origin between the feet.
/// Each carries its six weapons as skins named by weapon number ("Revolver", "Automat", "Vintovka", "Pulemet",
/// "Blaster", "Bazuka"; the "default" skin shows the revolver) and plays, per weapon W, "Stand_W", "Run_W",
/// "Walk_W" and the track-1 overlay "Shoot_W", plus "Die", "Die_vintovka", "Dead" and the plain "Stand", "Walk",
/// "Run" that the copy of the other device's hero plays.
class HeroArt {
public:
    struct Hero {
        /// "Hero1" … "Hero4", for hero kinds 1 to 4.
        std::string name;
        FigureBuilder figure;
        /// Per weapon, the muzzle in skeleton space while standing (for the bullet and flash offsets).
        std::array<skeleton::Point, 6> muzzles;
    };

    static const std::array<std::string, 6>& WeaponNames();
    /// The guns hero kind (1 to 4) draws for weapons 1 to 6; their shapes follow how each weapon fires.
    static const std::array<WeaponArt::Design, 6>& Weapons(int kind);
    static std::vector<Hero> Build();
};

}  // namespace artgen
