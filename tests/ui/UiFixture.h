#pragma once

#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <memory>
#include <string>
#include <vector>

namespace uitest {

/// Writes what it is asked to do, for checking calls by name.
class Recorder : public engine::Component {
public:
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void Say(const std::string& what) { calls.push_back("Say:" + what); }
    static void Register(engine::Registry& r) {
        r.Add<Recorder>("Recorder").method("Hit", &Recorder::Hit).method("Say", &Recorder::Say);
    }
};

/// A world with the interface classes and services, a fixed 1/60 s frame and a 1280 × 720 screen.
struct UiFixture {
    explicit UiFixture(engine::DataFiles files = {});
    std::shared_ptr<engine::Registry> registry;
    std::unique_ptr<engine::World> world;

    /// A screen canvas object named `name`.
    ui::Canvas& MakeCanvas(const std::string& name = "Canvas");
    /// An element under `parent` with centred anchors, placed at `position` with `size`.
    ui::RectTransform& Element(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                               engine::Vector2 size);
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame();
    }
};

}  // namespace uitest
