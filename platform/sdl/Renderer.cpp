/*
 * Draws one frame in layers: clear to the background, the world through the camera's rectangle,
 * then each canvas pass on top. DrawFrame first fits the world's screen and cameras to the picture
 * and then builds the list that Draw paints. The caches and the painter are told of the frame's
 * end once, after the last pass.
 */
#include "platform/sdl/Renderer.h"

#include "platform/engine/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace sdl {
Renderer::Renderer(SDL_Renderer* target, FontLibrary& fonts)
    : target_(target), sprites_(target), text_(target, fonts), painter_(target, sprites_, text_) {}

void Renderer::FitWorldTo(engine::World& world, PixelSize size) {
    ui::Screen* screen = world.service<ui::Screen>();
    if (!screen) {
        auto made = std::make_shared<ui::Screen>();
        screen = made.get();
        // The raw pointer is used below after `made` is gone, so this relies on the world keeping
        // the service alive.
        world.SetService(made);
    }
    screen->setSize(size.width, size.height);
    const float aspect = static_cast<float>(screen->width()) / static_cast<float>(screen->height());
    for (engine::GameObject* o : world.objects()) {
        if (auto* camera = o->GetComponent<ui::Camera>()) camera->aspect = aspect;
    }
}

void Renderer::DrawFrame(engine::World& world, PixelSize size) {
    // Again here, so that canvases are laid out for this very picture even when the window was resized mid-frame.
    FitWorldTo(world, size);
    Draw(ui::DrawList::Build(world), size);
}

void Renderer::Draw(const ui::DrawList& list, PixelSize size) {
    const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    SDL_RenderSetViewport(target_, nullptr);
    const engine::Color bg = list.view ? list.view->background : engine::Color::black();
    SDL_SetRenderDrawColor(target_, ItemPainter::ColorByte(bg.r), ItemPainter::ColorByte(bg.g), ItemPainter::ColorByte(bg.b), 255);
    SDL_RenderClear(target_);

    // An empty rectangle would divide by zero below; the world is then skipped, but the canvases
    // are still drawn.
    if (list.view && list.view->rect.width() > 0 && list.view->rect.height() > 0) {
        // The visible rectangle of the play plane fills the picture, y up in the world and down on screen.
        const ui::Rect& view = list.view->rect;
        const float sx = w / view.width(), sy = h / view.height();
        // For a view from (-8, -4.5) to (8, 4.5) on 1280x720 both scales are 80: the world's (0,
        // 0) lands on (640, 360) and (8, 4.5) on (1280, 0), the top right.
        painter_.Draw(list.world, ui::Affine2{sx, 0, 0, -sy, -view.min.x * sx, view.max.y * sy});
    }
    for (const ui::DrawList::CanvasPass& pass : list.overlays) {
        // Canvas positions count from the picture's centre with y up: at scale 2 on 1280x720,
        // (100, 50) lands on (840, 260).
        const float s = pass.scaleFactor;
        painter_.Draw(pass.items, ui::Affine2{s, 0, 0, -s, w * 0.5f, h * 0.5f});
    }
    painter_.EndFrame();
    text_.EndFrame();
    sprites_.EndFrame();
}

}  // namespace sdl
