/*
 * Sets up the test world: the components are registered first, then the world is built on that
 * registry, and the log becomes a service before a test adds a probe.
 */
#include "tests/engine/EngineFixture.h"

#include "tests/engine/TestComponents.h"

namespace enginetest {

std::shared_ptr<engine::Registry> TestRegistry() {
    auto r = std::make_shared<engine::Registry>();
    Probe::Register(*r);
    AllKinds::Register(*r);
    Single::Register(*r);
    return r;
}

EngineFixture::EngineFixture() : registry(TestRegistry()), log(std::make_shared<Log>()) {
    world = std::make_unique<engine::World>(registry, engine::DataFiles{});
    world->clock().setFixedDeltaTime(1.0f / 60);
    world->SetService(log);
}

}  // namespace enginetest
