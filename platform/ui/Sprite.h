#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

/// A picture the game draws: either an RGBA pixel buffer (made by our generators, or painted into at run time) or
/// flat vector art, a list of coloured polygons. Sizes are in pixels; the pivot is the point (0..1 of the size,
/// from the lower-left corner) that sits on the object's position; pixelsPerUnit says how many pixels make one
/// world unit.
class Sprite {
public:
    /// A filled polygon in sprite pixels, x right and y up from the lower-left corner.
    struct Shape {
        engine::Color color;
        std::vector<engine::Vector2> points;
    };
    /// A corner of the vector art's triangles, in sprite pixels (x right, y up).
    struct Vertex {
        float x = 0, y = 0;
        engine::Color color;
    };

    /// Throws std::invalid_argument unless 1 ≤ width, height ≤ kMaxSide, the buffer holds width × height × 4 bytes
    /// (rows from the top, RGBA) and pixelsPerUnit > 0.
    static std::shared_ptr<Sprite> FromPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba,
                                              engine::Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 1);
    /// Cuts every shape into triangles; throws std::invalid_argument for a size as above, a shape with fewer than
    /// three corners, crossing edges or no area, or coordinates that are not numbers.
    static std::shared_ptr<Sprite> FromShapes(std::string name, int width, int height, const std::vector<Shape>& shapes,
                                              engine::Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 1);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    engine::Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Width and height in world units.
    engine::Vector2 sizeInUnits() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }

    bool hasPixels() const { return !pixels_.empty(); }
    /// RGBA, 4 bytes a pixel, rows from the top; empty for vector art.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// For painting into the picture: call MarkChanged afterwards so that the front end uploads it again.
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    void MarkChanged() { ++revision_; }
    /// Makes it a transparent pixel picture of `width` × `height` named `name` (centred pivot, a pixel a unit),
    /// keeping the room of its buffers: for a picture made anew again and again. Throws std::invalid_argument
    /// for a size out of FromPixels's limits, leaving the picture as it was.
    void Repaint(std::string_view name, int width, int height);
    /// Grows with every change of the pixels.
    std::uint64_t revision() const { return revision_; }

    /// The vector art's triangles, three corners each, in drawing order; empty for a pixel sprite.
    const std::vector<Vertex>& triangles() const { return triangles_; }

    static constexpr int kMaxSide = 8192;

private:
    Sprite() = default;
    static void Check(int width, int height, float pixelsPerUnit, engine::Vector2 pivot);

    std::string name_;
    int width_ = 1, height_ = 1;
    engine::Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 1;
    std::vector<std::uint8_t> pixels_;
    std::vector<Vertex> triangles_;
    std::uint64_t revision_ = 0;
};

}  // namespace ui
