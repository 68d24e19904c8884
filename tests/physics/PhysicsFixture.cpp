/*
 * Builds a world with physics installed and fills it with named box and circle objects, so a test
 * has only to state its layout. Box and Circle both go through Place, which positions the object
 * and adds the probe and the collider, and then set the size or radius on the collider it returns.
 */
#include "tests/physics/PhysicsFixture.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsRegistration.h"

namespace physicstest {

PhysicsFixture::PhysicsFixture(const std::string& layers) {
    auto registry = std::make_shared<engine::Registry>();
    physics::RegisterPhysics(*registry);
    engine::DataFiles files;
    if (!layers.empty()) files.Put("layers.json", layers);
    world = std::make_unique<engine::World>(registry, std::move(files));
    world->clock().setFixedDeltaTime(1.0f / 60);
    // The probes look this same log up in the world, so what they write can be read through the
    // fixture.
    world->SetService(log);
    physics = physics::PhysicsWorld::Install(*world);
}

engine::GameObject& PhysicsFixture::Box(const std::string& name, engine::Vector2 at, engine::Vector2 size,
                                        bool trigger) {
    auto& box = Place<physics::BoxCollider2D>(name, at, trigger);
    box.size = size;
    return box.gameObject();
}

engine::GameObject& PhysicsFixture::Circle(const std::string& name, engine::Vector2 at, float radius, bool trigger) {
    auto& circle = Place<physics::CircleCollider2D>(name, at, trigger);
    circle.radius = radius;
    return circle.gameObject();
}

// Defined in this file because Box and Circle, above, are what instantiates it.
template <class C>
C& PhysicsFixture::Place(const std::string& name, engine::Vector2 at, bool trigger) {
    auto& o = world->CreateObject(name);
    MoveTo(o, at);
    o.AddComponent<ContactProbe>();
    auto& collider = o.AddComponent<C>();
    collider.isTrigger = trigger;
    return collider;
}

}  // namespace physicstest
