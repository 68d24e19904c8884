#pragma once

#include "platform/skeleton/Color.h"
#include "tools/artgen/Shapes.h"
#include "tools/artgen/SpriteDrawing.h"

#include <array>

namespace artgen {

/// The guns heroes carry, drawn in the weapon bone's space: +x along the barrel, the origin at the grip the near
/// hand holds. Every drawing has three parts (body, dark detail, light accent) so that every weapon skin fills
/// the same three slots.
class WeaponArt {
public:
    enum class Design { Revolver, Smg, Shotgun, Rifle, MachineGun, Sniper, Flamer, RayGun, TripleGun, Launcher };

    struct Part {
        Polygon outline;
        skeleton::Color color;
    };
    struct Drawing {
        std::array<Part, 3> parts;
        /// Muzzle flash, shown for a moment at each shot.
        Part flash;
        bool twoHanded = true;
        /// Where the far hand holds (two-handed weapons).
        skeleton::Point foreGrip;
        skeleton::Point muzzle;
        /// Where the weapon bone sits in torso space, relative to the shoulder joint.
        skeleton::Point hold;
        /// How far a shot throws the weapon back (units) and up (degrees).
        float kick = 3, climb = 4;
    };

    /// The weapon at size scale (1 for an ordinary hero).
    static Drawing Draw(Design design, float scale);
    /// Paints the three parts of drawing into a sprite, scaled and with the weapon's origin moved to at: icons.
    static void Paint(SpriteDrawing& sprite, const Drawing& drawing, float scale, skeleton::Point at);
};

}  // namespace artgen
