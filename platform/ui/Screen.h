#pragma once

#include "platform/engine/Vector2.h"

namespace engine {
class World;
}

namespace ui {

/// The size of the window (or of the picture a headless run would draw), in pixels. The front end keeps it up to
/// date; canvases scale to it and cameras map to it. A world without this service uses 1280 × 720.
class Screen {
public:
    Screen() = default;
    Screen(int width, int height) { setSize(width, height); }

    int width() const { return width_; }
    int height() const { return height_; }
    engine::Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// Sizes below one pixel are taken as one.
    void setSize(int width, int height);

    /// The screen size of a world: its Screen service, or 1280 × 720.
    static engine::Vector2 SizeOf(const engine::World& world);

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

}  // namespace ui
