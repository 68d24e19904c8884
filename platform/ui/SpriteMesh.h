#pragma once

#include "platform/engine/Color.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/DrawItem.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"

#include <memory>
#include <vector>

namespace ui {

/// Turns pictures into draw items.
class SpriteMesh {
public:
    /// The sprite with `pixelToSpace` mapping its pixels (x right, y up from the lower-left corner) into the list's
    /// space: a textured quad for a pixel sprite, its triangles for vector art, each multiplied by `tint`.
    static void AppendSprite(const std::shared_ptr<const Sprite>& sprite, const Affine2& pixelToSpace,
                             engine::Color tint, std::vector<DrawItem>& out);
    /// A rectangle of one colour, mapped by `toSpace`.
    static void AppendRect(const Rect& rect, const Affine2& toSpace, engine::Color color, std::vector<DrawItem>& out);
    /// The pixel-to-space mapping that stretches a sprite over `rect`.
    static Affine2 Stretch(const Sprite& sprite, const Rect& rect);
};

}  // namespace ui
