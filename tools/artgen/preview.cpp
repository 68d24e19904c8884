// Renders generated art into PNG contact sheets, to look at it without running the game:
//
//   artpreview skeleton FILE.json OUT.png [--skin NAME] [--anims A,B,...] [--frames N] [--under ANIM]
//                                         [--flip] [--scale S] [--cell W,H]
//       one row per animation (all of them by default), N frames spread over its duration (default 6);
//       --under plays ANIM on track 0 and the named animations on track 1, as the game layers shots.
//   artpreview sprites FILE.json OUT.png [--cell PIXELS]
//       every sprite of a sprite file, each scaled into a square cell over a checkerboard.
//   artpreview scene FILE.json OUT.png --layers NAME@Y,NAME@Y,... [--scale S]
//       the named sprites drawn in order, each with its lower-left corner at (0, Y): a level's backdrop.

#include "platform/skeleton/SkeletonDataLoader.h"
#include "platform/skeleton/SkeletonInstance.h"
#include "tools/artgen/PngFile.h"
#include "tools/artgen/Raster.h"
#include "tools/artgen/SpriteShapes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using artgen::Raster;
using skeleton::Color;
using skeleton::Point;

constexpr Color kDusk{0.27f, 0.28f, 0.36f};
constexpr Color kGround{0.20f, 0.20f, 0.24f};

// Empty pieces are dropped: "A,,B" gives two parts and "" gives none. SkeletonSheet relies on the
// latter to tell that no animations were named.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    return parts;
}

// Keys keep their leading dashes, so lookups use "--scale" and not "scale".
struct Options {
    std::map<std::string, std::string> values;
    bool Has(const std::string& key) const { return values.count(key) != 0; }
    std::string Get(const std::string& key, const std::string& fallback) const {
        const auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
};

// Reads the arguments from index `first` on. Keys are stored without checking them against a list,
// and a repeated key keeps its last value.
Options ParseOptions(int argc, char** argv, int first) {
    Options o;
    for (int i = first; i < argc; ++i) {
        const std::string key = argv[i];
        if (key.rfind("--", 0) != 0) {
            throw std::runtime_error("unexpected argument " + key);
        }
        if (key == "--flip") {
            o.values[key] = "1";
        } else if (i + 1 < argc) {
            // Stepping i here consumes the value, so the loop does not take it for the next key.
            // The value is stored as it stands, even if it begins with dashes.
            o.values[key] = argv[++i];
        } else {
            throw std::runtime_error(key + " needs a value");
        }
    }
    return o;
}

// Builds a grid with a row per animation and a column per sampled moment. The raster's y axis
// points up, so rows are placed downwards from raster.height().
int SkeletonSheet(const std::string& file, const std::string& out, const Options& o) {
    const auto data = std::make_shared<const skeleton::SkeletonData>(skeleton::SkeletonDataLoader::FromFile(file));
    std::vector<std::string> anims = Split(o.Get("--anims", ""));
    if (anims.empty()) {
        for (const auto& a : data->animations) {
            anims.push_back(a.name);
        }
        // Rows come out in name order, whatever the order in the file; names given with --anims
        // keep the order of the command line.
        std::sort(anims.begin(), anims.end());
    }
    // At least two, because the sampling below divides by frames - 1.
    const int frames = std::max(2, std::stoi(o.Get("--frames", "6")));
    const float scale = std::stof(o.Get("--scale", "1"));
    const auto cell = Split(o.Get("--cell", "220,200"));
    // The cell grows with the figure: "220,200" at scale 2 gives 440 by 400 pixels. A --cell
    // without a second number makes at(1) throw.
    const float cellW = std::stof(cell.at(0)) * scale, cellH = std::stof(cell.at(1)) * scale;
    const std::string under = o.Get("--under", "");
    const int track = under.empty() ? 0 : 1;

    Raster raster(static_cast<int>(cellW * frames), static_cast<int>(cellH * anims.size()), kDusk);
    for (std::size_t row = 0; row < anims.size(); ++row) {
        const auto* animation = data->FindAnimation(anims[row]);
        if (animation == nullptr) {
            throw std::runtime_error("no animation " + anims[row]);
        }
        std::printf("row %zu: %s (%.3f s)\n", row, anims[row].c_str(), animation->duration);
        // With three rows 200 high, the raster is 600 high and row 0 spans 400 to 600. Its ground
        // strip fills 400 to 418, and the figure's origin sits at 418.
        const float top = raster.height() - cellH * static_cast<float>(row);
        const float groundY = top - cellH + 18 * scale;
        raster.FillRect(0, top - cellH, static_cast<float>(raster.width()), 18 * scale, kGround);
        for (int i = 0; i < frames; ++i) {
            // A fresh instance per cell keeps poses independent: no time or track state carries
            // over from the column before. The instances share the loaded data.
            skeleton::SkeletonInstance figure(data);
            if (o.Has("--skin") && !figure.SetSkin(o.Get("--skin", ""))) {
                throw std::runtime_error("no skin " + o.Get("--skin", ""));
            }
            figure.SetFlipX(o.Has("--flip"));
            if (!under.empty()) {
                figure.SetAnimation(0, under, true);
            }
            figure.SetAnimation(track, anims[row], false);
            // The first column shows time 0 and the last the full duration. Six frames of a 1 s
            // animation are sampled at 0, 0.2, 0.4, 0.6, 0.8 and 1 s, each reached in a single
            // step from the start.
            figure.Advance(animation->duration * static_cast<float>(i) / static_cast<float>(frames - 1));
            figure.RebuildMesh();
            const float originX = cellW * (static_cast<float>(i) + 0.5f);
            const auto vertices = figure.mesh().vertices();
            // Three consecutive vertices make one triangle; the v + 2 bound keeps the reads inside
            // the array. The triangle is filled flat with its first vertex's colour, and later
            // triangles paint over earlier ones.
            for (std::size_t v = 0; v + 2 < vertices.size(); v += 3) {
                Point p[3];
                for (int k = 0; k < 3; ++k) {
                    p[k] = {originX + vertices[v + k].x * scale, groundY + vertices[v + k].y * scale};
                }
                raster.FillTriangle(p[0], p[1], p[2], vertices[v].color);
            }
        }
    }
    artgen::PngFile::Write(out, raster.width(), raster.height(), raster.Rgba());
    return 0;
}

// Accepts a file with a "sprites" list as well as a file that is one bare sprite, which is wrapped
// in an array so that callers can loop either way. A file that cannot be opened reads as empty
// input, and the parser throws.
nlohmann::json ReadSprites(const std::string& file) {
    std::ifstream in(file);
    const nlohmann::json doc = nlohmann::json::parse(in);
    return doc.contains("sprites") ? doc["sprites"] : nlohmann::json::array({doc});
}

// Paints the shapes in file order, so later ones cover earlier ones. Points are scaled by `fit`
// first and then moved, which makes (x0, y0) the sprite's origin in raster pixels.
void DrawSprite(Raster& raster, const nlohmann::json& sprite, float x0, float y0, float fit) {
    for (const auto& shape : sprite.at("shapes")) {
        std::vector<Point> outline = artgen::SpriteShapes::Outline(shape);
        for (auto& p : outline) {
            p = {x0 + p.x * fit, y0 + p.y * fit};
        }
        raster.FillPolygon(outline, artgen::SpriteShapes::Color(shape.at("color")));
    }
}

// Works in two passes: the first resolves the layers and measures them, because the raster needs
// its size up front, and the second draws.
int Scene(const std::string& file, const std::string& out, const Options& o) {
    const nlohmann::json sprites = ReadSprites(file);
    const float scale = std::stof(o.Get("--scale", "0.25"));
    std::vector<std::pair<const nlohmann::json*, float>> layers;
    float width = 1, height = 1;
    for (const std::string& layer : Split(o.Get("--layers", ""))) {
        const auto at = layer.find('@');
        // "hill@120" gives the name "hill" and y 120. Without an '@', find returns npos, substr
        // then takes the whole text, and y is 0.
        const std::string name = layer.substr(0, at);
        const float y = at == std::string::npos ? 0 : std::stof(layer.substr(at + 1));
        const auto it = std::find_if(sprites.begin(), sprites.end(),
                                     [&name](const nlohmann::json& s) { return s.value("name", "") == name; });
        if (it == sprites.end()) {
            throw std::runtime_error("no sprite " + name);
        }
        // Points into `sprites`, which must stay alive and unchanged until the drawing is done.
        layers.emplace_back(&*it, y);
        width = std::max(width, it->at("size").at(0).get<float>());
        // The top edge counts, not the sprite's own height: a sprite 300 high at y 100 needs 400.
        height = std::max(height, y + it->at("size").at(1).get<float>());
    }
    Raster raster(static_cast<int>(width * scale), static_cast<int>(height * scale), kDusk);
    for (const auto& [sprite, y] : layers) {
        // Offsets are given in sprite units, so y is scaled like the shapes.
        DrawSprite(raster, *sprite, 0, y * scale, scale);
    }
    artgen::PngFile::Write(out, raster.width(), raster.height(), raster.Rgba());
    return 0;
}

int SpriteSheet(const std::string& file, const std::string& out, const Options& o) {
    const nlohmann::json sprites = ReadSprites(file);
    const float cell = std::stof(o.Get("--cell", "160"));
    // Up to eight columns. The lower limit of one keeps the divisions by `columns` valid for an
    // empty list. Twenty sprites give 8 columns and (20 + 7) / 8 = 3 rows.
    const int columns = std::max(1, std::min<int>(8, static_cast<int>(sprites.size())));
    const int rows = static_cast<int>((sprites.size() + columns - 1) / columns);
    Raster raster(static_cast<int>(cell * columns), static_cast<int>(cell * rows), kDusk);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const auto& s = sprites[i];
        const float w = s.at("size").at(0), h = s.at("size").at(1);
        // The tighter direction decides, and at least 4 pixels stay free on either side. In a 160
        // cell, a 300 by 100 sprite gets 152 / 300, about 0.51, and is drawn roughly 152 by 51.
        const float fit = std::min((cell - 8) / w, (cell - 8) / h);
        const float x0 = cell * static_cast<float>(i % columns) + (cell - w * fit) / 2;
        // i / columns is a whole-number row. One is added because y points up and the cell's lower
        // edge is wanted; the last term centres the sprite.
        const float y0 = raster.height() - cell * static_cast<float>(i / columns + 1) + (cell - h * fit) / 2;
        // A checkerboard shows where the sprite is transparent.
        const float square = std::max(4.0f, cell / 16);
        for (float y = 0; y < h * fit; y += square) {
            for (float x = 0; x < w * fit; x += square) {
                const bool dark = (static_cast<int>(x / square) + static_cast<int>(y / square)) % 2 == 0;
                // The min calls trim the last squares, so the board ends exactly at the sprite's
                // edges.
                raster.FillRect(x0 + x, y0 + y, std::min(square, w * fit - x), std::min(square, h * fit - y),
                                dark ? Color{0.33f, 0.33f, 0.38f} : Color{0.40f, 0.40f, 0.45f});
            }
        }
        std::printf("%zu: %s (%gx%g)\n", i, s.value("name", std::string("?")).c_str(), w, h);
        DrawSprite(raster, s, x0, y0, fit);
    }
    artgen::PngFile::Write(out, raster.width(), raster.height(), raster.Rgba());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Mode, input and output are required, so options start at index 4. Exit code 2 means wrong
    // usage, and 1 means the work itself failed.
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s skeleton|sprites FILE.json OUT.png [options]\n", argv[0]);
        return 2;
    }
    try {
        const std::string mode = argv[1];
        const Options options = ParseOptions(argc, argv, 4);
        if (mode == "skeleton") {
            return SkeletonSheet(argv[2], argv[3], options);
        }
        if (mode == "sprites") {
            return SpriteSheet(argv[2], argv[3], options);
        }
        if (mode == "scene") {
            return Scene(argv[2], argv[3], options);
        }
        std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
        return 2;
    } catch (const std::exception& e) {
        // Ends up here for unknown names, missing JSON keys and numbers that stof or stoi cannot
        // read.
        std::fprintf(stderr, "artpreview: %s\n", e.what());
        return 1;
    }
}
