// Draws the game's icon for the desktop, in the layout of the hicolor icon theme:
//
//   iconart OUTPUT_FOLDER
//
// writes OUTPUT_FOLDER/<n>x<n>/apps/holdout.png for n = 48, 128 and 256, and OUTPUT_FOLDER/scalable/apps/holdout.svg,
// all from the one vector drawing. The pictures are drawn four times larger and shrunk, which smooths the edges.

#include "tools/artgen/IconArt.h"
#include "tools/artgen/PngFile.h"
#include "tools/artgen/Raster.h"
#include "tools/artgen/SpriteShapes.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kSupersample = 4;

void WritePng(const nlohmann::json& sprite, int pixels, const fs::path& file) {
    const float scale = static_cast<float>(pixels * kSupersample) / static_cast<float>(artgen::IconArt::kSize);
    artgen::Raster big(pixels * kSupersample, pixels * kSupersample, {0, 0, 0, 0});
    for (const auto& shape : sprite.at("shapes")) {
        auto outline = artgen::SpriteShapes::Outline(shape);
        for (auto& p : outline) {
            p = {p.x * scale, p.y * scale};
        }
        big.FillPolygon(outline, artgen::SpriteShapes::Color(shape.at("color")));
    }
    const artgen::Raster icon = big.Shrunk(kSupersample);
    fs::create_directories(file.parent_path());
    artgen::PngFile::Write(file, icon.width(), icon.height(), icon.Rgba());
}

/// The same shapes as SVG polygons: y flipped (SVG counts down from the top), the even-odd rule as the raster.
void WriteSvg(const nlohmann::json& sprite, const fs::path& file) {
    const int size = artgen::IconArt::kSize;
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{0}\" viewBox=\"0 0 {0} {0}\">\n", size);
    for (const auto& shape : sprite.at("shapes")) {
        const skeleton::Color c = artgen::SpriteShapes::Color(shape.at("color"));
        std::string points;
        for (const auto& p : artgen::SpriteShapes::Outline(shape)) {
            points += fmt::format("{}{:.2f},{:.2f}", points.empty() ? "" : " ", p.x, static_cast<float>(size) - p.y);
        }
        const auto channel = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
        svg += fmt::format("  <polygon fill=\"#{:02x}{:02x}{:02x}\"", channel(c.r), channel(c.g), channel(c.b));
        if (c.a < 1) {
            svg += fmt::format(" fill-opacity=\"{:.3f}\"", c.a);
        }
        svg += fmt::format(" stroke=\"none\" fill-rule=\"evenodd\" points=\"{}\"/>\n", points);
    }
    svg += "</svg>\n";
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << svg;
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const fs::path out = argv[1];
        const nlohmann::json sprite = artgen::IconArt::Draw().ToJson();
        for (const int pixels : {48, 128, 256}) {
            WritePng(sprite, pixels, out / fmt::format("{0}x{0}", pixels) / "apps" / "holdout.png");
        }
        WriteSvg(sprite, out / "scalable" / "apps" / "holdout.svg");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "iconart: %s\n", e.what());
        return 1;
    }
}
