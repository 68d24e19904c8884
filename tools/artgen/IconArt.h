#pragma once

#include "tools/artgen/SpriteDrawing.h"

namespace artgen {

/// The game's icon for desktops and menus: a zombie reaching over a boarded barricade at dusk, on a rounded
/// tile. Drawn on a 256 × 256 canvas in large, plain shapes so that it still reads at 48 pixels.
class IconArt {
public:
    static constexpr int kSize = 256;
    static SpriteDrawing Draw();
};

}  // namespace artgen
