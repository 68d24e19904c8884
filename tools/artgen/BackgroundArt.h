#pragma once

#include "tools/artgen/SpriteDrawing.h"

#include <vector>

namespace artgen {

/// Level backdrops in four moods, "Dusk", "Night", "Toxic" and "Blaze", each in three layers that a level stacks
/// for depth: "Sky<Mood>" (4400 × 1400, a banded gradient with sun or moon), "City<Mood>" (4400 × 700, two rows of
/// far buildings) and "Ground<Mood>" (4400 × 520, the street the fight happens on, its top edge the far kerb).
/// Pivots are the lower-left corners; one world unit is one pixel, so a layer spans the whole field.
class BackgroundArt {
public:
    static std::vector<SpriteDrawing> Build();
};

}  // namespace artgen
