/*
 * Renders a world to a picture file by joining it as a system: Take runs the frames, the world
 * calls Draw back during them, and Draw paints only when the frame count matches the chosen one.
 * If that frame was never drawn, Take draws the world itself before saving.
 */
#include "platform/sdl/Screenshot.h"

#include "platform/engine/World.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Renderer.h"

#include <stdexcept>
#include <string>

namespace sdl {

Screenshot::Screenshot(PixelSize size, std::int64_t drawFrame)
    : picture_(std::make_unique<Offscreen>(size.width, size.height)),
      fonts_(std::make_unique<FontLibrary>()),
      renderer_(std::make_unique<Renderer>(picture_->renderer(), *fonts_)),
      drawFrame_(drawFrame) {}

Screenshot::~Screenshot() = default;

void Screenshot::Take(engine::World& world, const Settings& settings) {
    if (settings.frames < 1) throw std::runtime_error("a screenshot needs at least one frame");
    if (settings.file.empty()) throw std::runtime_error("a screenshot needs a file name");
    // Counted from where the clock stands: 3 frames from frame 100 make 103 the picture.
    const std::int64_t last = world.clock().frameCount() + settings.frames;
    std::shared_ptr<Screenshot> shot(new Screenshot(settings.size, last));
    // Without a positive step one is set here, and it stays on the world's clock afterwards.
    if (world.clock().fixedDeltaTime() <= 0) world.clock().setFixedDeltaTime(1.0f / 60.0f);
    Renderer::FitWorldTo(world, settings.size);
    // Added after the screen is fitted, so the first frame already runs at the picture's size.
    world.AddSystem(shot);
    while (world.clock().frameCount() < last && !world.quitRequested()) world.Frame();
    // A game that quit sooner is drawn as it stands.
    if (!shot->drawn_) shot->renderer_->DrawFrame(world, settings.size);
    shot->picture_->SavePng(settings.file);
    // The world keeps its systems; this one draws nothing from now on.
    shot->drawFrame_ = -1;
}

void Screenshot::Draw(engine::World& world) {
    if (world.clock().frameCount() != drawFrame_) return;
    renderer_->DrawFrame(world, picture_->size());
    drawn_ = true;
}

}  // namespace sdl
