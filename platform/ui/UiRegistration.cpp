/*
 * Connects the interface code to the engine in two steps: component types go into a registry, and
 * shared services go into a world about to load its scenes.
 */
#include "platform/ui/UiRegistration.h"

#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SortingLayers.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"

namespace ui {

void RegisterUi(engine::Registry& registry) {
    SpriteRenderer::Register(registry);
    ParticleSystem::Register(registry);
    WorldText::Register(registry);
    Camera::Register(registry);
    Canvas::Register(registry);
    RectTransform::Register(registry);
    Image::Register(registry);
    Text::Register(registry);
    Button::Register(registry);
    ScrollList::Register(registry);
    Joystick::Register(registry);
}

void InstallUi(engine::World& world) {
    world.SetService(std::make_shared<SortingLayers>(SortingLayers::Load(world.files())));
    auto sprites = std::make_shared<SpriteLibrary>();
    // The library is filled from the world's files before it is installed. The local pointer is
    // moved away there, so further setup belongs above that call.
    sprites->LoadAll(world.files());
    SpriteLibrary::Install(world, std::move(sprites));
    // A screen or event system already set on the world is kept, so a caller may provide its own
    // first.
    if (world.service<Screen>() == nullptr) world.SetService(std::make_shared<Screen>());
    if (world.service<EventSystem>() == nullptr) EventSystem::Install(world);
}

}  // namespace ui
