/*
 * Turns the JSON of sprite shapes back into colours and corner lists. Malformed values are not
 * replaced by defaults: the JSON accessors and stoi throw.
 */
#include "tools/artgen/SpriteShapes.h"

#include <cmath>
#include <string>

namespace artgen {

skeleton::Color SpriteShapes::Color(const nlohmann::json& c) {
    if (c.is_array()) {
        return {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(), c.size() > 3 ? c.at(3).get<float>() : 1.0f};
    }
    const std::string hex = c.get<std::string>();
    // The offsets skip the leading #, so "#FF8000" reads FF, 80 and 00 as 1, 0.502 and 0. Nine
    // characters mean an alpha pair follows.
    const auto byte = [&hex](std::size_t at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f; };
    return {byte(1), byte(3), byte(5), hex.size() >= 9 ? byte(7) : 1.0f};
}

std::vector<skeleton::Point> SpriteShapes::Outline(const nlohmann::json& shape) {
    std::vector<skeleton::Point> outline;
    if (shape.contains("points")) {
        for (const auto& p : shape["points"]) {
            outline.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
        }
    } else if (shape.contains("rect")) {
        const auto& r = shape["rect"];
        const float x = r.at(0), y = r.at(1), w = r.at(2), h = r.at(3);
        outline = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    } else if (shape.contains("circle")) {
        const auto& c = shape["circle"];
        const float cx = c.at(0), cy = c.at(1), r = c.at(2);
        // A circle becomes 32 corners; at radius 31 its edges fall at most 0.15 inside the true
        // curve.
        for (int i = 0; i < 32; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 32.0f;
            outline.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
    }
    return outline;
}

}  // namespace artgen
