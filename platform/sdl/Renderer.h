#pragma once

#include "platform/sdl/ItemPainter.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/Window.h"

struct SDL_Renderer;

namespace engine {
class World;
}

namespace ui {
class DrawList;
}

namespace sdl {

class FontLibrary;

/// Draws a frame of the world into an SDL renderer: the world as the main camera sees it (the visible rectangle
/// of the play plane fills the picture, centred on the camera), its renderers by sorting layer and order, then
/// the screen canvases over it.
class Renderer {
public:
    Renderer(SDL_Renderer* target, FontLibrary& fonts);

    /// Builds the world's draw list and draws it over the whole picture of `size` pixels (not presented).
    void DrawFrame(engine::World& world, PixelSize size);
    void Draw(const ui::DrawList& list, PixelSize size);

    /// Tells the world the picture's size: its Screen service (made when missing) and the aspect of its cameras.
    static void FitWorldTo(engine::World& world, PixelSize size);

    TextCache& text() { return text_; }
    SpriteTextures& sprites() { return sprites_; }

private:
    SDL_Renderer* target_;
    SpriteTextures sprites_;
    TextCache text_;
    ItemPainter painter_;
};

}  // namespace sdl
