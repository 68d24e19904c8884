#pragma once

#include "platform/skeleton/Color.h"
#include "platform/skeleton/Point.h"

#include <cstdint>
#include <span>
#include <vector>

namespace artgen {

/// A small software canvas for looking at art: straight-alpha colours blended over what is there, y up from the
/// bottom row, pixel centres at half coordinates.
class Raster {
public:
    Raster(int width, int height, skeleton::Color background);

    int width() const { return width_; }
    int height() const { return height_; }

    void FillTriangle(skeleton::Point a, skeleton::Point b, skeleton::Point c, skeleton::Color color);
    /// Fills a polygon by the even-odd rule, so any outline works, concave or not.
    void FillPolygon(std::span<const skeleton::Point> outline, skeleton::Color color);
    void FillRect(float x, float y, float w, float h, skeleton::Color color);

    /// The canvas scaled down by factor, each pixel the average of a factor × factor block (weighted by
    /// coverage, so transparent pixels do not darken the edges): drawing large and shrinking smooths the edges.
    Raster Shrunk(int factor) const;

    /// Rows from the top, RGBA, 4 bytes a pixel.
    std::vector<std::uint8_t> Rgba() const;

private:
    void Blend(int x, int y, skeleton::Color color);

    int width_, height_;
    std::vector<skeleton::Color> pixels_;
};

}  // namespace artgen
