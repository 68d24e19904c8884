#pragma once

#include "platform/skeleton/Color.h"
#include "platform/skeleton/Point.h"

#include <cstdint>
#include <string>
#include <vector>

namespace skeleton {

/// A coloured polygon drawn on a slot's bone, optionally filled with part of a sprite.
struct Attachment {
    /// A rectangle of a sprite image in its pixels, y downwards.
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };

    std::string name;
    Color color;
    /// The outline in the bone's space.
    std::vector<Point> vertices;
    /// Three indices into vertices per triangle; filled by Prepare.
    std::vector<std::uint16_t> triangles;
    /// Name of the sprite image that fills the polygon; empty for a plain colour.
    std::string sprite;
    /// The part of the sprite stretched over the polygon's bounding box.
    Rect spriteRect;
    /// Per vertex, the point of the sprite (in its pixels) drawn there; filled by Prepare when there is a sprite.
    std::vector<Point> uvs;

    /// Cuts the outline into triangles and maps the sprite rectangle onto it. False when the outline is not a
    /// simple polygon with an area; the attachment then draws nothing.
    bool Prepare();
};

}  // namespace skeleton
