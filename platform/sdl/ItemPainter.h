#pragma once

#include "platform/sdl/TextLayout.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/DrawItem.h"

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Vertex;

namespace sdl {

class SpriteTextures;
class TextCache;

/// Draws the interface's and the world's draw items with an SDL renderer: triangles through the geometry
/// renderer (coloured per vertex, textured with a pixel sprite or not) and text blocks through the text cache.
class ItemPainter {
public:
    ItemPainter(SDL_Renderer* renderer, SpriteTextures& sprites, TextCache& text);
    ~ItemPainter();
    ItemPainter(const ItemPainter&) = delete;
    ItemPainter& operator=(const ItemPainter&) = delete;

    /// Draws the items in the order given. `toPixels` maps the items' units into the picture's pixels (y down).
    void Draw(const std::vector<ui::DrawItem>& items, const ui::Affine2& toPixels);
    void Draw(const ui::DrawItem& item, const ui::Affine2& toPixels);
    /// Ends a frame for the caches.
    void EndFrame();
    /// A colour component 0..1 as a byte (out of range clamps, NaN is 0).
    static std::uint8_t ColorByte(float v);

    /// Text smaller than this many pixels is not drawn.
    static constexpr int kMinTextPixels = 2;
    static constexpr int kMaxTextPixels = 400;

private:
    void DrawTriangles(const ui::DrawItem& item, const ui::Affine2& toPixels);
    void DrawText(const ui::DrawItem::TextBlock& text, const ui::Affine2& toPixels);

    SDL_Renderer* renderer_;
    SpriteTextures& sprites_;
    TextCache& text_;
    TextLayout layout_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace sdl
