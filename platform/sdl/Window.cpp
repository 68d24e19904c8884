/*
 * Opens an SDL window with a renderer and owns both, along with the video subsystem they need. The
 * constructor brings up video, window and renderer in that order, and the destructor takes them
 * down in reverse. Size queries tell renderer pixels from window points, and fullscreen goes
 * through the page in a browser build and through SDL elsewhere.
 */
#include "platform/sdl/Window.h"

#include <SDL.h>
#include <spdlog/spdlog.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <stdexcept>

namespace sdl {

void Window::WindowDeleter::operator()(SDL_Window* w) const {
    SDL_DestroyWindow(w);
}

void Window::RendererDeleter::operator()(SDL_Renderer* r) const {
    SDL_DestroyRenderer(r);
}

Window::Window(const Settings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("no display for the window: ") + SDL_GetError());
    }
    videoStarted_ = true;
    // SDL reads this hint when a texture is created, so it is set before any texture of this
    // renderer can exist.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.width, settings.height, flags));
    if (!window_) {
        // The destructor does not run when a constructor throws, so each failure from here on
        // shuts the video subsystem itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(std::string("the window did not open: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window_.get(), 320, 180);
    // The best renderer there is; SDL falls back to software by itself.
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) {
        // The window has to go before the subsystem it belongs to is shut.
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(std::string("no renderer for the window: ") + SDL_GetError());
    }
    // Zeroed first, so a failed query leaves the name null and the log shows "?".
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    const PixelSize out = outputSize();
    spdlog::info("window {}x{} points, {}x{} pixels, renderer {}", settings.width, settings.height, out.width,
                 out.height, info.name ? info.name : "?");
}

Window::~Window() {
    // The renderer draws into the window, so it is destroyed first. Leaving this to the members'
    // own destructors would run them after the video subsystem had quit.
    renderer_.reset();
    window_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(window_.get());
}

#ifdef __EMSCRIPTEN__
// A page may go full screen only while the key press or click that asked is fresh. SDL would hold the request
// until the next press, so the page is asked at once, in this frame; the browser's own way out (Esc) is seen
// through document.fullscreenElement.
void Window::ToggleFullscreen() {
    EM_ASM({
        if (document.fullscreenElement) {
            document.exitFullscreen();
        } else if (Module.canvas.requestFullscreen) {
            // requestFullscreen returns a promise; catching its rejection turns a refusal into a
            // console warning, and the page stays as it was.
            Module.canvas.requestFullscreen().catch(function(e) { console.warn("full screen refused: " + e.message); });
        }
    });
}

bool Window::isFullscreen() const {
    return EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; }) != 0;
}
#else
void Window::ToggleFullscreen() {
    const Uint32 next = isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_.get(), next) != 0) {
        spdlog::warn("fullscreen could not be switched: {}", SDL_GetError());
    }
}

bool Window::isFullscreen() const {
    // Testing both flags recognises true fullscreen as well as the desktop-sized kind, so toggling
    // leaves either one.
    return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}
#endif

PixelSize Window::outputSize() const {
    PixelSize size;
    // If the renderer cannot tell its size, points stand in for pixels. On a screen scaled by two,
    // a window of 1280x720 points normally has an output of 2560x1440.
    if (SDL_GetRendererOutputSize(renderer_.get(), &size.width, &size.height) != 0) size = pointSize();
    return size;
}

PixelSize Window::pointSize() const {
    PixelSize size;
    SDL_GetWindowSize(window_.get(), &size.width, &size.height);
    return size;
}

}  // namespace sdl
