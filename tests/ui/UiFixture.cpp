/*
 * Builds the world that interface tests run in and offers short ways to add canvases and elements
 * to it.
 */
#include "tests/ui/UiFixture.h"

#include "platform/ui/UiRegistration.h"

namespace uitest {

// Classes go into the registry before the world is built on it; InstallUi comes last because it
// needs the finished world.
UiFixture::UiFixture(engine::DataFiles files) : registry(std::make_shared<engine::Registry>()) {
    ui::RegisterUi(*registry);
    Recorder::Register(*registry);
    world = std::make_unique<engine::World>(registry, std::move(files));
    world->clock().setFixedDeltaTime(1.0f / 60);
    ui::InstallUi(*world);
}

ui::Canvas& UiFixture::MakeCanvas(const std::string& name) {
    return world->CreateObject(name).AddComponent<ui::Canvas>();
}

ui::RectTransform& UiFixture::Element(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                                      engine::Vector2 size) {
    auto& rt = world->CreateObject(name, &parent).AddComponent<ui::RectTransform>();
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(position);
    return rt;
}

}  // namespace uitest
