#pragma once

namespace engine {
class Registry;
class World;
}  // namespace engine

namespace ui {

/// Registers the drawing and interface components: SpriteRenderer, ParticleSystem, WorldText, Camera, Canvas,
/// RectTransform, Image, Text, Button, Joystick.
void RegisterUi(engine::Registry& registry);

/// Gives a world the interface services, before its first scene loads: the sorting layers and the sprites of
/// its data (the sprites also served as assets by name), the screen (1280 × 720 until the front end tells
/// otherwise) and the event system. Throws engine::DataError when a data file is wrong.
void InstallUi(engine::World& world);

}  // namespace ui
