#pragma once

#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace physicstest {

/// Contacts as they arrive, one line each: "A+B" enter, "A=B" stay, "A-B" exit, where A is the
/// object that heard it and B the object of the other collider.
struct ContactLog {
    std::vector<std::string> lines;
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

/// Writes every trigger contact of its object into the world's ContactLog.
class ContactProbe : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Component& other) override { Write('+', other); }
    void OnTriggerStay2D(engine::Component& other) override { Write('=', other); }
    void OnTriggerExit2D(engine::Component& other) override { Write('-', other); }

private:
    void Write(char kind, engine::Component& other) {
        world().service<ContactLog>()->lines.push_back(gameObject().name() + kind + other.gameObject().name());
    }
};

/// A world with physics installed, the physics classes registered and a fixed 1/60 s frame.
struct PhysicsFixture {
    /// `layers` is the content of data/layers.json, empty for none.
    explicit PhysicsFixture(const std::string& layers = "");

    engine::GameObject& Box(const std::string& name, engine::Vector2 at, engine::Vector2 size, bool trigger = true);
    engine::GameObject& Circle(const std::string& name, engine::Vector2 at, float radius, bool trigger = true);
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame();
    }
    static void MoveTo(engine::GameObject& o, engine::Vector2 at) { o.transform().setPosition(at.toVector3()); }

    std::unique_ptr<engine::World> world;
    std::shared_ptr<physics::PhysicsWorld> physics;
    std::shared_ptr<ContactLog> log = std::make_shared<ContactLog>();

private:
    /// An object at `at` with a contact probe and a collider of kind C.
    template <class C>
    C& Place(const std::string& name, engine::Vector2 at, bool trigger);
};

}  // namespace physicstest
