#pragma once

#include "tools/artgen/SpriteDrawing.h"

#include <vector>

namespace artgen {

/// Sprites of the devices the spells put on the field. One world unit is one sprite pixel.
///   "Tower"      the electric tower, pivot at the middle of its foot; its orb is 126 units up;
///   "TowerRing"  the tower's range ring, 200 units in radius about its centre;
///   "ZapBolt"    a lightning bolt 128 units long along +x, pivot at its left end (stretched to reach);
///   "Mine"       a mine lying on the ground, pivot at the middle of its foot; its light is 24 units up;
///   "Dynamite"   a bundle of three sticks with an unlit fuse, pivot at its foot; the fuse ends 4 units right
///                of the pivot and 44 up;
///   "FuseSpark"  the burning end of a fuse, pivot at its centre.
class DeviceArt {
public:
    static std::vector<SpriteDrawing> Build();
};

}  // namespace artgen
