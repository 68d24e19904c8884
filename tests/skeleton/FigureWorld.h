#pragma once

#include "platform/engine/World.h"
#include "platform/skeleton/SkeletonComponent.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonRegistration.h"
#include "tests/skeleton/TestSkeletons.h"

#include <memory>
#include <string>
#include <vector>

namespace skeleton::testing {

/// A second, different figure: one triangle on the root; "Walk" lasts 1 s with a "Step" ("other") at 0.5.
inline std::string OtherJson() {
    return R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "box", "bone": "root", "attachment": "box"}],
      "skins": {"default": {"box": {"box": {"vertices": [[0, 0], [3, 0], [0, 3]]}}}},
      "events": {"Step": {"string": "other"}},
      "animations": {"Walk": {"duration": 1, "events": [{"time": 0.5, "name": "Step"}]}}
    })";
}

/// Reads track 0 of the figure on its object when it starts, the way game code does.
class TrackReader : public engine::Component {
public:
    std::string seenAtStart = "(not started)";
    void Start() override {
        const auto* figure = gameObject().GetComponent<SkeletonComponent>();
        seenAtStart = figure != nullptr && figure->instance() != nullptr ? figure->instance()->CurrentName(0) : "(no figure)";
    }
    static void Register(engine::Registry& r) { r.Add<TrackReader>("TrackReader"); }
};

/// A world with the figure components, a fixed 0.25 s frame, and the skeletons "Figure" and "Other" as data.
struct FigureWorld {
    FigureWorld() {
        auto registry = std::make_shared<engine::Registry>();
        RegisterSkeleton(*registry);
        TrackReader::Register(*registry);
        world = std::make_unique<engine::World>(registry, engine::DataFiles{});
        world->clock().setFixedDeltaTime(0.25f);
        world->files().Put("skeletons/Figure.json", FigureJson().dump());
        world->files().Put("skeletons/Other.json", OtherJson());
        InstallSkeletonAssets(*world);
    }

    /// An object built from data with these components (a JSON list).
    engine::GameObject& Spawn(const std::string& components) {
        const std::string name = "Fig" + std::to_string(++spawned);
        world->files().Put("templates/" + name + ".json", R"({"name": ")" + name + R"(", "components": )" + components + "}");
        return world->Instantiate(*world->templates().Get(name), {0, 0, 0}, engine::Quaternion::EulerZ(0));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame();
    }

    std::unique_ptr<engine::World> world;
    int spawned = 0;
};

}  // namespace skeleton::testing
