/*
 * Keeps a 32-bit picture in memory together with a software renderer that draws into it, so that
 * what is drawn through the renderer can be read back pixel by pixel or saved. The constructor
 * makes both or throws, which is why the other methods use the surface without checking it.
 */
#include "platform/sdl/Offscreen.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#endif

#include <stdexcept>
#include <string>

namespace sdl {

void Offscreen::SurfaceDeleter::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

void Offscreen::RendererDeleter::operator()(SDL_Renderer* r) const {
    SDL_DestroyRenderer(r);
}

Offscreen::Offscreen(int width, int height) {
    // Checked before SDL is asked for memory: at 4 bytes a pixel the largest picture takes 8192 x
    // 8192 x 4 bytes, or 256 MiB.
    constexpr int kMax = 8192;
    if (width < 1 || height < 1 || width > kMax || height > kMax) {
        throw std::runtime_error("picture size " + std::to_string(width) + "x" + std::to_string(height) +
                                 " is out of range (1 to 8192 each way)");
    }
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface_) throw std::runtime_error(std::string("no surface for the picture: ") + SDL_GetError());
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
}

Offscreen::~Offscreen() {
    renderer_.reset();  // before the surface it draws into
}

PixelSize Offscreen::size() const {
    return {surface_->w, surface_->h};
}

std::uint32_t Offscreen::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // Rows lie pitch bytes apart, which may be more than width x 4.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    // Red 0x12, green 0x34, blue 0x56 and alpha 0xFF give 0x123456FF, whatever the machine's byte
    // order.
    return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | a;
}

void Offscreen::SavePng(const std::filesystem::path& file) const {
#ifdef __EMSCRIPTEN__
    // The browser build links no picture library: its screenshots are the browser's own.
    throw std::runtime_error("could not write " + file.string() + ": PNG files are written by the desktop build only");
#else
    if (IMG_SavePNG(surface_.get(), file.c_str()) != 0) {
        throw std::runtime_error("could not write " + file.string() + ": " + IMG_GetError());
    }
#endif
}

}  // namespace sdl
