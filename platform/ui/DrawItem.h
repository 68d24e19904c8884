#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextAlignment.h"

#include <memory>
#include <vector>

namespace ui {

/// One thing to draw: triangles (coloured, or textured with a pixel sprite) or a block of text. Coordinates are
/// world units for the world's items and canvas units for a canvas's items, y up in both.
struct DrawItem {
    enum class Kind { Triangles, Text };

    struct Vertex {
        float x = 0, y = 0;
        /// Multiplies the texture (or is the colour, without one).
        engine::Color color;
        /// Texture coordinates 0..1, (0, 0) at the top-left pixel of the sprite, as geometry renderers take them.
        float u = 0, v = 0;
    };

    struct TextBlock {
        std::vector<RichText::Run> runs;
        /// Height of a line, in the item's units.
        float fontSize = 14;
        TextAlignment alignment = TextAlignment::UpperLeft;
        /// The box the text is laid out in; a box of no size is a point the alignment refers to (world text).
        engine::Vector2 min, max;
        /// Break lines at the box width (only for a box with a width).
        bool wrap = true;
    };

    Kind kind = Kind::Triangles;
    /// The pixel sprite the triangles are textured with; null for plain vertex colours.
    std::shared_ptr<const Sprite> texture;
    /// Three per triangle.
    std::vector<Vertex> vertices;
    TextBlock text;

    /// White laid over the triangles, 0 (none) to 1 (their shape in white, their alpha kept).
    float flash = 0;
    /// Sorting layer place and order (world items; a canvas's items keep their canvas's).
    int layer = 0;
    int order = 0;
};

}  // namespace ui
