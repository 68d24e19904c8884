#pragma once

#include "platform/skeleton/Color.h"
#include "platform/skeleton/Point.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace artgen {

/// Reads back the shapes of a sprite file, as the pictures made from them need.
class SpriteShapes {
public:
    /// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)].
    static skeleton::Color Color(const nlohmann::json& c);
    /// The outline of one shape ("points", "rect" or "circle"); empty for anything else.
    static std::vector<skeleton::Point> Outline(const nlohmann::json& shape);
};

}  // namespace artgen
