/*
 * Places a sprite in the world and hands it to SpriteMesh as a draw item. Corners and drawing both
 * go through PixelToWorld, so they agree on pivot, scale and flips.
 */
#include "platform/ui/SpriteRenderer.h"

#include "platform/ui/SpriteMesh.h"

namespace ui {

void SpriteRenderer::Register(engine::Registry& r) {
    auto b = r.Add<SpriteRenderer>("SpriteRenderer");
    b.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("material", &SpriteRenderer::material);
    DescribeSorting(b);
}

void SpriteRenderer::setSprite(std::shared_ptr<const Sprite> s) {
    // The name is read before the move, which leaves s null. A null sprite clears both parts.
    sprite.name = s ? s->name() : std::string();
    sprite.value = std::move(s);
}

Affine2 SpriteRenderer::PixelToWorld() const {
    Affine2 m = Affine2::Of(transform()) * Affine2::Scale(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
    if (const Sprite* s = sprite.get()) {
        const float unit = 1 / s->pixelsPerUnit();
        // Read from right to left: pivot to the origin, pixels to units, flips, then the object's
        // transform. With 32 pixels, pivot 0.5 and 16 pixels per unit, x = 0 goes to -16, then -1.
        m = m * Affine2::Scale(unit, unit) *
            Affine2::Translate({-s->pivot().x * static_cast<float>(s->width()),
                                -s->pivot().y * static_cast<float>(s->height())});
    }
    return m;
}

std::array<engine::Vector2, 4> SpriteRenderer::WorldCorners() const {
    const Affine2 m = PixelToWorld();
    const Sprite* s = sprite.get();
    const float w = s != nullptr ? static_cast<float>(s->width()) : 0, h = s != nullptr ? static_cast<float>(s->height()) : 0;
    return {m.Apply({0, 0}), m.Apply({0, h}), m.Apply({w, h}), m.Apply({w, 0})};
}

void SpriteRenderer::AppendDrawItems(const Affine2& toSpace, std::vector<DrawItem>& out) const {
    SpriteMesh::AppendSprite(sprite.value, toSpace * PixelToWorld(), color * material.Tint(), out);
}

}  // namespace ui
