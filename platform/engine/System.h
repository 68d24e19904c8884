#pragma once

namespace engine {

class World;

/// A service that takes part in the frame: the window or a script feeds input, physics steps,
/// a front end draws. Systems run in the order they were added.
class System {
public:
    virtual ~System() = default;
    virtual void PollInput(World&) {}
    virtual void StepPhysics(World&, float dt) { (void)dt; }
    virtual void Draw(World&) {}
    /// A scene load is about to destroy the scene's objects.
    virtual void SceneUnloading(World&) {}
    /// A new scene's objects are awake and enabled.
    virtual void SceneLoaded(World&) {}
};

}  // namespace engine
