#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Sprite.h"

namespace ui {

/// Paints pictures into the pixels of a pixel sprite, on the CPU, so that the game can leave marks that stay (a
/// painted texture is drawn like any pixel sprite; the front end uploads it again after MarkChanged).
class SpritePainter {
public:
    /// Draws `picture` at its own pixel size, unscaled, with its top-left corner at `topLeft` (target pixels, x right,
    /// y down from the target's top-left corner), blended over what the target holds; whatever falls outside the
    /// target is cut off. Pixel pictures are sampled at the nearest pixel; vector art is filled where a pixel's centre
    /// lies inside a triangle (shared edges are filled once). Does nothing to a target without pixels. The caller calls
    /// target.MarkChanged() when it is done painting.
    static void Draw(Sprite& target, const Sprite& picture, engine::Vector2 topLeft);

    /// `src` laid over `dest` ("over" with straight, not premultiplied, alpha), both 0..1.
    static engine::Color Over(const engine::Color& src, const engine::Color& dest);
};

}  // namespace ui
