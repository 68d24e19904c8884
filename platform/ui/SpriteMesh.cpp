/*
 * Builds draw items out of triangles, three vertices apiece, from sprites and plain rectangles.
 * Pixel sprites and rectangles share one quad routine, while vector art copies its ready-made
 * triangles; the given mapping is applied to the corners here.
 */
#include "platform/ui/SpriteMesh.h"

namespace ui {

namespace {

DrawItem::Vertex Corner(const Affine2& m, engine::Vector2 p, engine::Color color, float u, float v) {
    const engine::Vector2 q = m.Apply(p);
    return {q.x, q.y, color, u, v};
}

void AppendQuad(const Rect& r, const Affine2& m, engine::Color color, DrawItem& item) {
    // v is 0 at the top edge because pixel rows are stored from the top, while y runs up.
    const DrawItem::Vertex ll = Corner(m, r.min, color, 0, 1), lr = Corner(m, {r.max.x, r.min.y}, color, 1, 1),
                           ur = Corner(m, r.max, color, 1, 0), ul = Corner(m, {r.min.x, r.max.y}, color, 0, 0);
    item.vertices.insert(item.vertices.end(), {ll, lr, ur, ll, ur, ul});
}

}  // namespace

void SpriteMesh::AppendSprite(const std::shared_ptr<const Sprite>& sprite, const Affine2& pixelToSpace,
                              engine::Color tint, std::vector<DrawItem>& out) {
    if (!sprite) return;
    DrawItem item;
    if (sprite->hasPixels()) {
        item.texture = sprite;
        AppendQuad({{0, 0}, {static_cast<float>(sprite->width()), static_cast<float>(sprite->height())}},
                   pixelToSpace, tint, item);
    } else {
        // Art without triangles adds no item at all.
        if (sprite->triangles().empty()) return;
        item.vertices.reserve(sprite->triangles().size());
        for (const Sprite::Vertex& v : sprite->triangles()) {
            item.vertices.push_back(Corner(pixelToSpace, {v.x, v.y}, v.color * tint, 0, 0));
        }
    }
    out.push_back(std::move(item));
}

void SpriteMesh::AppendRect(const Rect& rect, const Affine2& toSpace, engine::Color color, std::vector<DrawItem>& out) {
    DrawItem item;
    AppendQuad(rect, toSpace, color, item);
    out.push_back(std::move(item));
}

Affine2 SpriteMesh::Stretch(const Sprite& sprite, const Rect& rect) {
    // Scales first, then moves: a sprite 32 pixels wide over a rectangle from x = 10 to 74 is
    // doubled, so pixel 0 lands on 10 and pixel 32 on 74.
    return Affine2::Translate(rect.min) * Affine2::Scale(rect.width() / static_cast<float>(sprite.width()),
                                                         rect.height() / static_cast<float>(sprite.height()));
}

}  // namespace ui
