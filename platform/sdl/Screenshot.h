#pragma once

#include "platform/engine/System.h"
#include "platform/sdl/Window.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {
class World;
}

namespace sdl {

class FontLibrary;
class Offscreen;
class Renderer;

/// Frames drawn without a display: the world runs headless and its picture is drawn in memory with SDL's
/// software renderer, then written as PNG.
class Screenshot final : public engine::System {
public:
    struct Settings {
        std::filesystem::path file;
        /// Frames to run; the last one is the picture.
        int frames = 1;
        PixelSize size{1280, 720};
    };

    /// Runs `frames` frames of the world (at its fixed frame time, 1/60 s when it has none) and writes the last one
    /// as the file. When the game quits sooner, the world as it then stands is written. Throws std::runtime_error naming
    /// the problem: a bad size or frame count, no font, a file that cannot be written.
    static void Take(engine::World& world, const Settings& settings);

    ~Screenshot() override;
    void Draw(engine::World& world) override;

private:
    Screenshot(PixelSize size, std::int64_t drawFrame);

    std::unique_ptr<Offscreen> picture_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<Renderer> renderer_;
    std::int64_t drawFrame_;
    bool drawn_ = false;
};

}  // namespace sdl
