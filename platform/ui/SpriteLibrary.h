#pragma once

#include "platform/ui/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class DataFiles;
class World;
}  // namespace engine

namespace ui {

/// The game's sprites by name: vector art read from the data's "sprites/*.json" files, and pictures our
/// generators make in code.
///
/// A file holds {"sprites": [sprite, ...]} or a single sprite (named after the file unless it has a "name"):
///   {"name": "Crate", "size": [w, h], "pivot": [0.5, 0], "pixelsPerUnit": 1,
///    "shapes": [{"color": "#RRGGBB" | "#RRGGBBAA" | [r, g, b(, a)],
///                "points": [[x, y], ...]  |  "rect": [x, y, w, h]  |  "circle": [cx, cy, r]}, ...]}
/// Coordinates are sprite pixels from the lower-left corner, y up; shapes are drawn in order. "pivot" (default
/// [0.5, 0.5]) and "pixelsPerUnit" (default 1) are optional.
class SpriteLibrary {
public:
    /// Reads every "sprites/*.json" of the data folders. Throws engine::DataError naming the file, the place in
    /// it and what is wrong; the files read before the broken one stay loaded.
    void LoadAll(const engine::DataFiles& files);
    /// Reads one file's text (see above); on a throw nothing of the file is added.
    void LoadFile(const std::string& file, const std::string& text);
    /// Throws std::invalid_argument for a null sprite or a name already held.
    void Add(std::shared_ptr<const Sprite> sprite);

    /// The sprite of that name, or nullptr.
    std::shared_ptr<const Sprite> Get(const std::string& name) const;
    bool Contains(const std::string& name) const { return sprites_.count(name) != 0; }
    std::size_t size() const { return sprites_.size(); }
    std::vector<std::string> names() const;

    /// Makes the world's assets serve this library's sprites by name, and keeps the library as a world service.
    static void Install(engine::World& world, std::shared_ptr<SpriteLibrary> library);

private:
    std::map<std::string, std::shared_ptr<const Sprite>> sprites_;
};

}  // namespace ui
