/*
 * Turns draw items into SDL render calls in list order, so later items cover earlier ones.
 * Triangles are mapped to pixels, gathered in a vertex buffer reused from item to item and sent in
 * one geometry call, with a second call when a textured item flashes. Text is laid out at its
 * final pixel size, aligned in its box and copied piece by piece from cached textures.
 */
#include "platform/sdl/ItemPainter.h"

#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/TextCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

SDL_Color ToSdl(const engine::Color& c) {
    return {ItemPainter::ColorByte(c.r), ItemPainter::ColorByte(c.g), ItemPainter::ColorByte(c.b), ItemPainter::ColorByte(c.a)};
}

}  // namespace

// Clamps first, then rounds to the nearest byte: 0.5 gives 127.5 and so 128, 1.7 gives 255 and
// -0.2 gives 0.
std::uint8_t ItemPainter::ColorByte(float v) {
    // NaN compares false and ends up 0.
    return static_cast<std::uint8_t>(std::lround((v > 0 ? std::min(v, 1.0f) : 0.0f) * 255.0f));
}

ItemPainter::ItemPainter(SDL_Renderer* renderer, SpriteTextures& sprites, TextCache& text)
    : renderer_(renderer), sprites_(sprites), text_(text), layout_(text) {}

ItemPainter::~ItemPainter() = default;

void ItemPainter::Draw(const std::vector<ui::DrawItem>& items, const ui::Affine2& toPixels) {
    for (const ui::DrawItem& item : items) Draw(item, toPixels);
}

void ItemPainter::Draw(const ui::DrawItem& item, const ui::Affine2& toPixels) {
    if (item.kind == ui::DrawItem::Kind::Text) DrawText(item.text, toPixels);
    else DrawTriangles(item, toPixels);
}

void ItemPainter::EndFrame() {
    layout_.EndFrame();
}

void ItemPainter::DrawTriangles(const ui::DrawItem& item, const ui::Affine2& toPixels) {
    // Drops an incomplete last triangle: 8 vertices draw as 6, and fewer than 3 draw nothing.
    const std::size_t count = item.vertices.size() - item.vertices.size() % 3;
    if (count == 0) return;
    // Null for an item without a sprite. A sprite that has no pixels and yields no texture is also
    // drawn, in its plain vertex colours.
    SDL_Texture* texture = item.texture ? sprites_.Get(item.texture) : nullptr;
    // A sprite that could not be made a texture is left out rather than drawn as a solid block.
    if (item.texture && item.texture->hasPixels() && !texture) return;
    vertices_.clear();
    vertices_.reserve(count);
    // Flat-coloured triangles flash by going towards white themselves; textured ones get a white copy laid over them.
    const float whiten = texture == nullptr && item.flash > 0 ? std::min(item.flash, 1.0f) : 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const ui::DrawItem::Vertex& v = item.vertices[i];
        const engine::Vector2 p = toPixels.Apply({v.x, v.y});
        // One vertex that is not finite drops the whole item, before anything has been sent to the
        // renderer.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        engine::Color c = v.color;
        // Moves each component the given share of its way to 1: 0.2 at a flash of 0.5 becomes 0.6.
        // Alpha is kept, so a see-through triangle stays see-through.
        if (whiten > 0) c = {c.r + (1 - c.r) * whiten, c.g + (1 - c.g) * whiten, c.b + (1 - c.b) * whiten, c.a};
        vertices_.push_back({{p.x, p.y}, ToSdl(c), {v.u, v.v}});
    }
    // This mode governs untextured geometry; for textured geometry SDL takes the blend mode of the
    // texture.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    // Written as a negation so that a NaN flash also counts as none.
    if (!(item.flash > 0) || texture == nullptr) return;
    // The flash: the same triangles again, the sprite's shape in white over them.
    SDL_Texture* white = sprites_.Get(item.texture, SpriteTextures::Look::White);
    if (white == nullptr) return;
    const float flash = std::min(item.flash, 1.0f);
    // Only the colours are rewritten; positions and texture coordinates stay from the first pass.
    // The flash sets the opacity, so a vertex alpha of 0.8 at a flash of 0.5 gives 0.4, or byte
    // 102.
    for (std::size_t i = 0; i < count; ++i) {
        SDL_Color& c = vertices_[i].color;
        c = {255, 255, 255, ColorByte(item.vertices[i].color.a * flash)};
    }
    SDL_RenderGeometry(renderer_, white, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

void ItemPainter::DrawText(const ui::DrawItem::TextBlock& text, const ui::Affine2& toPixels) {
    if (text.runs.empty()) return;
    const float size = text.fontSize * toPixels.yScale();
    // Tested before rounding, so a size of 1.9 is left out although it would round to 2.
    if (!std::isfinite(size) || size < kMinTextPixels) return;
    const int pixelSize = std::min(static_cast<int>(std::lround(size)), kMaxTextPixels);

    const engine::Vector2 a = toPixels.Apply(text.min), b = toPixels.Apply(text.max);
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
    // The transform may flip an axis and swap the corners, hence the minimum here and the absolute
    // differences for the box's size.
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const float width = std::fabs(b.x - a.x), height = std::fabs(b.y - a.y);
    const int wrapWidth = text.wrap && width >= 1 ? static_cast<int>(width) : 0;

    const TextLayout::Block& block = layout_.Lay(text.runs, pixelSize, wrapWidth);
    const auto h = ui::HorizontalOf(text.alignment);
    const auto v = ui::VerticalOf(text.alignment);
    // The share of the free space that goes before the text: none, half or all of it.
    const float across = h == ui::HorizontalAlignment::Left ? 0.0f : h == ui::HorizontalAlignment::Center ? 0.5f : 1.0f;
    const float down = v == ui::VerticalAlignment::Top ? 0.0f : v == ui::VerticalAlignment::Middle ? 0.5f : 1.0f;
    // A box of no size is a point: the same rule puts the text around it.
    float y = std::round(top + (height - static_cast<float>(block.height())) * down);
    for (const TextLayout::Line& line : block.lines) {
        // In a box starting at 100 and 200 wide, a line of 80 starts at 160 when centred and at
        // 220 when right-aligned. A centred line of 240 starts at 80, sticking out equally on both
        // sides. Rounding puts each line on a whole pixel.
        const float x = std::round(left + (width - static_cast<float>(line.width)) * across);
        for (const TextLayout::Segment& s : line.segments) {
            const TextCache::Piece piece = text_.Get(s.text, s.style);
            // A piece without a texture leaves a gap: the others keep their places, as their
            // offsets come from the layout.
            if (!piece.texture) continue;
            const SDL_Color c = ToSdl(s.color);
            // The cache is asked by text and style, not colour, so one texture can serve several
            // colours and must be tinted again before each copy.
            SDL_SetTextureColorMod(piece.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(piece.texture, c.a);
            const SDL_FRect where{x + static_cast<float>(s.x), y, static_cast<float>(piece.width),
                                  static_cast<float>(piece.height)};
            SDL_RenderCopyF(renderer_, piece.texture, nullptr, &where);
        }
        y += static_cast<float>(block.lineSkip);
    }
}

}  // namespace sdl
