#pragma once

namespace engine {
class World;
}

namespace ui {

/// Teaches the draw list to draw skeleton figures: the world's SkeletonAnimation meshes by their
/// sorting layer and order, and SkeletonGraphic portraits on their canvas.
class SkeletonDrawing {
public:
    static void Install(engine::World& world);
};

}  // namespace ui
