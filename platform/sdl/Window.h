#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace sdl {

/// A size in pixels.
struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

/// The game's resizable, high-DPI-aware window with its renderer.
class Window {
public:
    struct Settings {
        std::string title = "Holdout";
        int width = 1280, height = 720;  ///< in window points
        bool fullscreen = false;
    };

    /// Opens the window. Throws std::runtime_error with SDL's reason when no display or renderer can be had.
    explicit Window(const Settings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    std::uint32_t id() const;

    /// Switches between a window and the desktop-sized fullscreen.
    void ToggleFullscreen();
    bool isFullscreen() const;
    /// What the renderer draws into, in pixels (larger than the window's points on high-DPI screens).
    PixelSize outputSize() const;
    /// The window in points, as mouse events report positions.
    PixelSize pointSize() const;

private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const;
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const;
    };
    bool videoStarted_ = false;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
};

}  // namespace sdl
