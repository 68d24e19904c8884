#pragma once

#include "platform/skeleton/Color.h"
#include "tools/artgen/Shapes.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace artgen {

/// One flat vector sprite being drawn: shapes in order over a canvas of width × height pixels (x right, y up from
/// the lower-left corner), written in the game's sprite file format.
class SpriteDrawing {
public:
    /// pivot is the point (0..1 of the size) that sits on the object's position.
    SpriteDrawing(std::string name, int width, int height, skeleton::Point pivot = {0.5f, 0.5f},
                  float pixelsPerUnit = 1);

    SpriteDrawing& Fill(const Polygon& outline, skeleton::Color color);
    SpriteDrawing& Rect(float x, float y, float width, float height, skeleton::Color color);
    SpriteDrawing& Circle(float cx, float cy, float radius, skeleton::Color color);
    /// Horizontal bands from bottom to top, each blended a step further from bottom to top: a flat gradient.
    SpriteDrawing& Bands(float x, float y, float width, float height, skeleton::Color bottom, skeleton::Color top,
                         int bands);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    nlohmann::json ToJson() const;

    /// {"sprites": [...]} for a group of drawings.
    static nlohmann::json File(const std::vector<SpriteDrawing>& drawings);

private:
    std::string name_;
    int width_, height_;
    skeleton::Point pivot_;
    float pixelsPerUnit_;
    nlohmann::json shapes_ = nlohmann::json::array();
};

}  // namespace artgen
