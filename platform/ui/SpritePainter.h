#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Sprite.h"

namespace ui {

/// Paints pictures into the pixels of a pixel sprite, on the CPU, so that the game can leave marks that stay (a
/// painted texture is drawn like any pixel sprite; the front end uploads it again after MarkChanged).
class SpritePainter {
public:
    /// A run of a target's pixel rows, [first, last); empty when last <= first.
    struct Rows {
        int first = 0, last = 0;
        bool empty() const { return last <= first; }
        /// The smallest run holding both.
        Rows Union(const Rows& o) const {
            if (o.empty()) return *this;
            if (empty()) return o;
            return {first < o.first ? first : o.first, last > o.last ? last : o.last};
        }
    };

    /// Draws `picture` at its own pixel size, unscaled, with its top-left corner at `topLeft` (target pixels, x right,
    /// y down from the target's top-left corner), blended over what the target holds; whatever falls outside the
    /// target is cut off. Pixel pictures are sampled at the nearest pixel; vector art is filled where a pixel's centre
    /// lies inside a triangle (shared edges are filled once). Does nothing to a target without pixels. The caller calls
    /// target.MarkChanged() when it is done painting.
    ///
    /// Returns the target's rows it may have written, [first, last): none outside it changed.
    static Rows Draw(Sprite& target, const Sprite& picture, engine::Vector2 topLeft);

    /// `src` laid over `dest` ("over" with straight, not premultiplied, alpha), both 0..1.
    static engine::Color Over(const engine::Color& src, const engine::Color& dest);
};

}  // namespace ui
