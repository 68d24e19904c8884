#pragma once

#include "platform/sdl/Window.h"

#include <cstdint>
#include <filesystem>
#include <memory>

struct SDL_Surface;
struct SDL_Renderer;

namespace sdl {

/// A picture in memory with SDL's software renderer drawing into it: frames without a display.
class Offscreen {
public:
    /// Throws std::runtime_error for a size outside 1..8192 or when SDL cannot make the surface.
    Offscreen(int width, int height);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    SDL_Renderer* renderer() const { return renderer_.get(); }
    PixelSize size() const;

    /// The pixel at (x, y) from the top left as 0xRRGGBBAA; 0 outside the picture.
    std::uint32_t Pixel(int x, int y) const;
    /// Writes the picture as PNG. Throws std::runtime_error naming the file on failure.
    void SavePng(const std::filesystem::path& file) const;

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const;
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const;
    };
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
};

}  // namespace sdl
