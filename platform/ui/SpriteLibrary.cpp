/*
 * Turns JSON sprite files into vector sprites held by name, and serves them to a world. A reader
 * made for one file walks the JSON from the root down to single numbers, passing along a JSON
 * pointer so that a failure names its place. The finished list goes back to the library, which
 * checks the names before it stores anything. Sprites made in code join the same map through Add,
 * and Install connects that map to a world's assets.
 */
#include "platform/ui/SpriteLibrary.h"

#include "platform/engine/DataError.h"
#include "platform/engine/DataFiles.h"
#include "platform/engine/FieldTraits.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/World.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace ui {

namespace {

using nlohmann::json;

/// Reads one file, failing with the file and the JSON pointer of the wrong value.
class SpriteReader {
public:
    explicit SpriteReader(std::string file) : file_(std::move(file)) {}

    std::vector<std::shared_ptr<const Sprite>> Read(const std::string& text) {
        return engine::JsonText::ReadData(file_, [&] { return ReadRoot(text); });
    }

    // Must stay [[noreturn]]: ReadColor dereferences its optional straight after the check that
    // calls this, and ReadSprite's catch block ends here without returning a sprite.
    [[noreturn]] void Fail(const std::string& place, const std::string& what) const {
        throw engine::DataError(file_, place, what);
    }

private:
    std::vector<std::shared_ptr<const Sprite>> ReadRoot(const std::string& text) {
        const json root = engine::JsonText::ParseData(text, file_);
        if (!root.is_object()) Fail("", "expected an object");
        std::vector<std::shared_ptr<const Sprite>> out;
        // The mere presence of "sprites" picks the list form, so a "sprites" of the wrong type is
        // reported as such and not as an unknown sprite field.
        if (root.contains("sprites")) {
            if (root.size() != 1) Fail("", "a file with \"sprites\" holds nothing else");
            // Indexing a const json needs the key to exist, which the contains test above has made
            // sure of.
            const json& list = root["sprites"];
            if (!list.is_array()) Fail("/sprites", "expected a list of sprites");
            for (std::size_t i = 0; i < list.size(); ++i) {
                // Without a default name, ReadSprite insists on a "name" for a list entry.
                out.push_back(ReadSprite(list[i], "/sprites/" + std::to_string(i), std::nullopt));
            }
        } else {
            // The stem is the file name without folder and extension: "sprites/crate.json" gives
            // "crate". The empty place is the JSON pointer of the root, so its fields are reported
            // as "/size" and the like.
            out.push_back(ReadSprite(root, "", std::filesystem::path(file_).stem().string()));
        }
        return out;
    }

    float Number(const json& j, const std::string& place) const {
        if (!j.is_number() || !std::isfinite(j.get<double>())) Fail(place, "expected a number");
        return j.get<float>();
    }

    // Both bounds are inclusive, so equal ones demand an exact length. A wrong element is reported
    // under its index: a bad height in a lone sprite's size is at "/size/1".
    std::vector<float> Numbers(const json& j, const std::string& place, std::size_t min, std::size_t max,
                               const char* what) const {
        if (!j.is_array() || j.size() < min || j.size() > max) Fail(place, std::string("expected ") + what);
        std::vector<float> out;
        for (std::size_t i = 0; i < j.size(); ++i) out.push_back(Number(j[i], place + "/" + std::to_string(i)));
        return out;
    }

    engine::Color ReadColor(const json& j, const std::string& place) const {
        if (j.is_string()) {
            auto c = engine::ParseHexColor(j.get<std::string>());
            if (!c) Fail(place, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return *c;
        }
        auto f = Numbers(j, place, 3, 4, "[r, g, b] or [r, g, b, a] with components 0..1");
        for (float v : f) {
            if (v < 0 || v > 1) Fail(place, "colour components must lie in 0..1");
        }
        // Three components mean an opaque colour: [1, 0.5, 0] gets alpha 1.
        return {f[0], f[1], f[2], f.size() > 3 ? f[3] : 1.0f};
    }

    // Walks the fields that are there instead of asking for known ones, so a misspelt key is an
    // error. The number of corners is left to Sprite::FromShapes, whose complaint ReadSprite
    // passes on.
    Sprite::Shape ReadShape(const json& j, const std::string& place) const {
        if (!j.is_object()) Fail(place, "expected a shape object");
        Sprite::Shape shape;
        // Counts the outline fields met. Two kinds in one object would mix their corners in
        // shape.points, but the check after the loop rejects such a shape before it is used.
        int outlines = 0;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string at = place + "/" + it.key();
            if (it.key() == "color") {
                shape.color = ReadColor(it.value(), at);
            } else if (it.key() == "points") {
                ++outlines;
                if (!it.value().is_array()) Fail(at, "expected a list of [x, y] corners");
                for (std::size_t i = 0; i < it.value().size(); ++i) {
                    auto p = Numbers(it.value()[i], at + "/" + std::to_string(i), 2, 2, "[x, y]");
                    shape.points.push_back({p[0], p[1]});
                }
            } else if (it.key() == "rect") {
                ++outlines;
                auto r = Numbers(it.value(), at, 4, 4, "[x, y, width, height]");
                if (!(r[2] > 0 && r[3] > 0)) Fail(at, "a rectangle needs a positive width and height");
                // Corners run counter-clockwise from the lower left: [2, 3, 10, 5] gives (2, 3),
                // (12, 3), (12, 8), (2, 8).
                shape.points = {{r[0], r[1]}, {r[0] + r[2], r[1]}, {r[0] + r[2], r[1] + r[3]}, {r[0], r[1] + r[3]}};
            } else if (it.key() == "circle") {
                ++outlines;
                auto c = Numbers(it.value(), at, 3, 3, "[centre x, centre y, radius]");
                if (!(c[2] > 0)) Fail(at, "a circle needs a positive radius");
                constexpr int kSegments = 32;
                // Stops one step short of the full turn, so the first corner is not repeated. For
                // [10, 10, 4], k = 0 gives (14, 10) and k = 8, a quarter turn, about (10, 14).
                for (int k = 0; k < kSegments; ++k) {
                    const float a = 6.2831853f * static_cast<float>(k) / kSegments;
                    shape.points.push_back({c[0] + c[2] * std::cos(a), c[1] + c[2] * std::sin(a)});
                }
            } else {
                Fail(at, "unknown shape field '" + it.key() + "'");
            }
        }
        if (outlines != 1) Fail(place, "a shape has exactly one of \"points\", \"rect\" or \"circle\"");
        return shape;
    }

    std::shared_ptr<const Sprite> ReadSprite(const json& j, const std::string& place,
                                             std::optional<std::string> defaultName) const {
        if (!j.is_object()) Fail(place, "expected a sprite object");
        // Holds the file's stem for a single sprite and nothing for a list entry; a "name" field
        // replaces either.
        std::optional<std::string> name = std::move(defaultName);
        std::optional<std::vector<float>> size;
        engine::Vector2 pivot{0.5f, 0.5f};
        float ppu = 1;
        std::vector<Sprite::Shape> shapes;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string at = place + "/" + it.key();
            if (it.key() == "name") {
                if (!it.value().is_string() || it.value().get<std::string>().empty()) Fail(at, "expected a name");
                name = it.value().get<std::string>();
            } else if (it.key() == "size") {
                size = Numbers(it.value(), at, 2, 2, "[width, height] in pixels");
            } else if (it.key() == "pivot") {
                auto p = Numbers(it.value(), at, 2, 2, "[x, y] as parts of the size");
                pivot = {p[0], p[1]};
            } else if (it.key() == "pixelsPerUnit") {
                ppu = Number(it.value(), at);
                if (!(ppu > 0)) Fail(at, "pixels per unit must be positive");
            } else if (it.key() == "shapes") {
                if (!it.value().is_array()) Fail(at, "expected a list of shapes");
                for (std::size_t i = 0; i < it.value().size(); ++i) {
                    shapes.push_back(ReadShape(it.value()[i], at + "/" + std::to_string(i)));
                }
            } else {
                Fail(at, "unknown sprite field '" + it.key() + "'");
            }
        }
        // Required fields can be checked only after the loop, since they may turn up at any point
        // in it.
        if (!name) Fail(place, "a sprite in a list needs a \"name\"");
        if (!size) Fail(place, "missing \"size\"");
        const float w = (*size)[0], h = (*size)[1];
        // The range is tested before the casts below, because converting a float that does not fit
        // an int is undefined. Whole numbers up to kMaxSide are exact in a float, so the casts
        // change nothing; 64.5, 0 and 8193 are refused.
        if (w != std::floor(w) || h != std::floor(h) || w < 1 || h < 1 || w > Sprite::kMaxSide || h > Sprite::kMaxSide) {
            Fail(place + "/size", "width and height are whole numbers of pixels from 1 to " +
                                      std::to_string(Sprite::kMaxSide));
        }
        // FromShapes knows neither file nor place, so its exception is turned into a DataError
        // here. Size and scale have already been checked, which is why the error is placed at the
        // shapes.
        try {
            return Sprite::FromShapes(*name, static_cast<int>(w), static_cast<int>(h), shapes, pivot, ppu);
        } catch (const std::invalid_argument& e) {
            Fail(place + "/shapes", e.what());
        }
    }

    std::string file_;
};

}  // namespace

void SpriteLibrary::LoadAll(const engine::DataFiles& files) {
    for (const std::string& name : files.List("sprites", ".json")) {
        const std::string file = "sprites/" + name + ".json";
        auto text = files.Read(file);
        // A file that was listed but cannot be read stops the loading instead of being skipped.
        if (!text) throw engine::DataError(file, "", "cannot be read");
        LoadFile(file, *text);
    }
}

void SpriteLibrary::LoadFile(const std::string& file, const std::string& text) {
    SpriteReader reader(file);
    auto sprites = reader.Read(text);
    // The first pass only checks and the second only stores, so a repeated name leaves the library
    // untouched. The inner loop is needed because this file's sprites are not in the map yet: for
    // A, B, A the third is caught against the first.
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const std::string& n = sprites[i]->name();
        bool repeated = sprites_.count(n) != 0;
        for (std::size_t k = 0; k < i && !repeated; ++k) repeated = sprites[k]->name() == n;
        if (repeated) reader.Fail("", "a sprite named '" + n + "' is already loaded");
    }
    for (auto& s : sprites) sprites_.emplace(s->name(), std::move(s));
}

void SpriteLibrary::Add(std::shared_ptr<const Sprite> sprite) {
    if (!sprite) throw std::invalid_argument("no sprite to add");
    if (sprites_.count(sprite->name())) throw std::invalid_argument("a sprite named '" + sprite->name() + "' is held");
    // std::move is just a cast here; the pointer is taken over inside emplace, after name() has
    // been called through it, so the order of the arguments does not matter.
    sprites_.emplace(sprite->name(), std::move(sprite));
}

std::shared_ptr<const Sprite> SpriteLibrary::Get(const std::string& name) const {
    auto it = sprites_.find(name);
    return it != sprites_.end() ? it->second : nullptr;
}

// The names come out sorted, as the map keeps its keys in order.
std::vector<std::string> SpriteLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : sprites_) out.push_back(name);
    return out;
}

void SpriteLibrary::Install(engine::World& world, std::shared_ptr<SpriteLibrary> library) {
    // A second, read-only pointer for the provider, copied before the original is moved into the
    // service. The lambda shares ownership, so the library lives as long as the provider does, and
    // since it looks names up when called, it can find sprites added after Install.
    std::shared_ptr<const SpriteLibrary> lib = library;
    world.assets().SetProvider<Sprite>([lib](const std::string& name) { return lib->Get(name); });
    world.SetService(std::move(library));
}

}  // namespace ui
