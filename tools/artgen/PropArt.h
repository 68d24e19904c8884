#pragma once

#include "tools/artgen/SpriteDrawing.h"

#include <vector>

namespace artgen {

/// Sprites of the things that fly, splash and lie about in a level. One world unit is one sprite pixel.
///   bullets: "Bullet1" … "Bullet6" (per weapon number, pointing +x), "Rocket", and the zombies' "SpitAcid",
///            "SpitIce", "Fireball";
///   effects: "Flash1" … "Flash3" (small to large muzzle flashes), "FlashFlame", "BloodSplash1" … "3",
///            "BloodDrop1" … "3", "BloodStain1" … "4", "AcidStain", "Blast1", "Blast2", "Smoke", "Puff",
///            "IceCrust", "IceShard", "AcidBubbles", "Spark", "MoneySign";
///   items:   "Box1" … "Box10" (supply boxes by type), "Parachute", barricades "BarricadeWood0" … "3",
///            "BarricadeSand0" … "3", "BarricadeSteel0" … "3" (intact to most damaged).
/// The spells' devices are DeviceArt's.
class PropArt {
public:
    static std::vector<SpriteDrawing> Bullets();
    static std::vector<SpriteDrawing> Effects();
    static std::vector<SpriteDrawing> Items();
};

}  // namespace artgen
