/*
 * Paints flat polygons in software onto a grid of float colours. The fill calls all end in
 * FillPolygon, which finds the covered pixels of each row and hands them one by one to Blend,
 * where clipping at the sides and mixing happen. Shapes cover each other in call order. Shrunk and
 * Rgba only read the canvas, so a picture is drawn large first, then shrunk, then exported.
 */
#include "tools/artgen/Raster.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Raster::Raster(int width, int height, skeleton::Color background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, background) {}

void Raster::Blend(int x, int y, skeleton::Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    skeleton::Color& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    // Here d is a reference into the canvas, and the braces are evaluated in full before the
    // assignment, so each channel mixes with the old values.
    d = {c.r * a + d.r * (1 - a), c.g * a + d.g * (1 - a), c.b * a + d.b * (1 - a), a + d.a * (1 - a)};
}

void Raster::FillTriangle(skeleton::Point a, skeleton::Point b, skeleton::Point c, skeleton::Color color) {
    const skeleton::Point corners[] = {a, b, c};
    FillPolygon(corners, color);
}

void Raster::FillPolygon(std::span<const skeleton::Point> outline, skeleton::Color color) {
    if (outline.size() < 3) {
        return;
    }
    float minY = outline[0].y, maxY = outline[0].y;
    for (const auto& p : outline) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)));
    std::vector<float> crossings;
    for (int y = y0; y <= y1; ++y) {
        const float sy = static_cast<float>(y) + 0.5f;
        crossings.clear();
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const auto& p = outline[i];
            const auto& q = outline[(i + 1) % outline.size()];
            // The test is half-open: a corner exactly on sy counts as below. An outline passing
            // through a corner therefore crosses once, a horizontal edge is skipped before it
            // could divide by zero, and the crossings come in pairs.
            if ((p.y <= sy) != (q.y <= sy)) {
                crossings.push_back(p.x + (sy - p.y) / (q.y - p.y) * (q.x - p.x));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // A pixel is filled when its centre lies between the two crossings. Crossings at 1.2
            // and 4.5 give x0 = ceil(0.7) = 1 and x1 = floor(4.0) = 4.
            const int x0 = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
            const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(crossings[i + 1] - 0.5f)));
            for (int x = x0; x <= x1; ++x) {
                Blend(x, y, color);
            }
        }
    }
}

void Raster::FillRect(float x, float y, float w, float h, skeleton::Color color) {
    const skeleton::Point corners[] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    FillPolygon(corners, color);
}

Raster Raster::Shrunk(int factor) const {
    // The factor must be at least 1. Columns and rows that do not fill a whole block are dropped:
    // 10 pixels by 4 gives 2.
    Raster out(width_ / factor, height_ / factor, {0, 0, 0, 0});
    const float count = static_cast<float>(factor * factor);
    for (int y = 0; y < out.height_; ++y) {
        for (int x = 0; x < out.width_; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const skeleton::Color& c = pixels_[static_cast<std::size_t>(y * factor + dy) * width_ + x * factor + dx];
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            // Colour is divided by the summed alpha but alpha by the pixel count. One opaque red
            // pixel among three clear ones gives pure red at alpha 0.25. A fully clear block has
            // no alpha to divide by.
            out.pixels_[static_cast<std::size_t>(y) * out.width_ + x] =
                a > 0 ? skeleton::Color{r / a, g / a, b / a, a / count} : skeleton::Color{0, 0, 0, 0};
        }
    }
    return out;
}

std::vector<std::uint8_t> Raster::Rgba() const {
    std::vector<std::uint8_t> out;
    out.reserve(pixels_.size() * 4);
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            const skeleton::Color& c = pixels_[static_cast<std::size_t>(y) * width_ + x];
            for (float v : {c.r, c.g, c.b, c.a}) {
                out.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)));
            }
        }
    }
    return out;
}

}  // namespace artgen
