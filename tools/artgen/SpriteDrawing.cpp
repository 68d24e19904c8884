/*
 * Records drawing calls as JSON objects instead of painting pixels. Each call appends one shape to
 * a list whose order is the drawing order, and returns the drawing so that calls can be chained.
 * ToJson wraps the list with name and size, and File gathers several drawings into one document.
 */
#include "tools/artgen/SpriteDrawing.h"

#include "tools/artgen/Palette.h"

#include <cmath>

namespace artgen {

namespace {

// The result is a double on purpose: the float 2.35 widened to double would be written as
// 2.3499999…, while rounding in double gives 2.35. This is why Fill rounds again after Snap, whose
// corners are floats.
double Round(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

}  // namespace

SpriteDrawing::SpriteDrawing(std::string name, int width, int height, skeleton::Point pivot, float pixelsPerUnit)
    : name_(std::move(name)), width_(width), height_(height), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

SpriteDrawing& SpriteDrawing::Fill(const Polygon& outline, skeleton::Color color) {
    nlohmann::json points = nlohmann::json::array();
    for (const auto& p : Shapes::Snap(outline)) {
        points.push_back({Round(p.x), Round(p.y)});
    }
    shapes_.push_back({{"color", Palette::Hex(color)}, {"points", std::move(points)}});
    return *this;
}

SpriteDrawing& SpriteDrawing::Rect(float x, float y, float width, float height, skeleton::Color color) {
    shapes_.push_back({{"color", Palette::Hex(color)}, {"rect", {Round(x), Round(y), Round(width), Round(height)}}});
    return *this;
}

SpriteDrawing& SpriteDrawing::Circle(float cx, float cy, float radius, skeleton::Color color) {
    shapes_.push_back({{"color", Palette::Hex(color)}, {"circle", {Round(cx), Round(cy), Round(radius)}}});
    return *this;
}

SpriteDrawing& SpriteDrawing::Bands(float x, float y, float width, float height, skeleton::Color bottom,
                                    skeleton::Color top, int bands) {
    const float step = height / static_cast<float>(bands);
    for (int i = 0; i < bands; ++i) {
        // The colour runs from exactly bottom to exactly top: three bands get t = 0, 0.5 and 1. A
        // single band would divide by zero, so it takes bottom.
        const float t = bands == 1 ? 0 : static_cast<float>(i) / static_cast<float>(bands - 1);
        // Each band reaches a little into the next so no seam of background shows between them.
        const float h = i + 1 < bands ? step + 1 : step;
        Rect(x, y + step * static_cast<float>(i), width, h, Palette::Mix(bottom, top, t));
    }
    return *this;
}

nlohmann::json SpriteDrawing::ToJson() const {
    nlohmann::json out = {{"name", name_}, {"size", {width_, height_}}, {"shapes", shapes_}};
    // A centred pivot and a scale of 1 are left out of the file, so whoever reads it must take
    // these as the defaults.
    if (pivot_.x != 0.5f || pivot_.y != 0.5f) {
        out["pivot"] = {Round(pivot_.x), Round(pivot_.y)};
    }
    if (pixelsPerUnit_ != 1) {
        out["pixelsPerUnit"] = pixelsPerUnit_;
    }
    return out;
}

nlohmann::json SpriteDrawing::File(const std::vector<SpriteDrawing>& drawings) {
    nlohmann::json list = nlohmann::json::array();
    for (const SpriteDrawing& d : drawings) {
        list.push_back(d.ToJson());
    }
    return {{"sprites", std::move(list)}};
}

}  // namespace artgen
