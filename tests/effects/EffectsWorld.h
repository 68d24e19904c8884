#pragma once

#include "effects/EffectsRegistration.h"
#include "platform/engine/World.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonRegistration.h"
#include "platform/ui/UiRegistration.h"
#include "tests/skeleton/TestSkeletons.h"

#include <memory>
#include <string>

namespace effectstest {

/// A world with the effects, interface and skeleton classes, a fixed 1/60 s frame and the test skeleton "Figure".
struct EffectsWorld {
    explicit EffectsWorld(float frameSeconds = 1.0f / 60) {
        auto registry = std::make_shared<engine::Registry>();
        skeleton::RegisterSkeleton(*registry);
        ui::RegisterUi(*registry);
        holdout::RegisterEffects(*registry);
        world = std::make_unique<engine::World>(registry, engine::DataFiles{});
        world->clock().setFixedDeltaTime(frameSeconds);
        world->files().Put("skeletons/Figure.json", skeleton::testing::FigureJson().dump());
        skeleton::InstallSkeletonAssets(*world);
    }

    /// An object made from data: {"name": name, "components": components, ...more}.
    engine::GameObject& Spawn(const std::string& name, const std::string& components, const std::string& more = "") {
        world->files().Put("templates/" + name + ".json",
                           R"({"name": ")" + name + R"(", "components": )" + components + more + "}");
        return world->Instantiate(*world->templates().Get(name), {0, 0, 0}, engine::Quaternion::EulerZ(0));
    }

    /// An object with a figure playing the looping "Walk".
    engine::GameObject& Walker(const std::string& name) {
        return Spawn(name, R"([{"type": "SkeletonAnimation", "skeletonDataAsset": "Figure", "animationName": "Walk"}])");
    }

    static float TrackTime(engine::GameObject& o) {
        auto* body = o.GetComponent<skeleton::SkeletonAnimation>()->instance();
        const skeleton::TrackEntry* entry = body->state().current(0);
        return entry != nullptr ? entry->trackTime() : -1;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame();
    }

    std::unique_ptr<engine::World> world;
};

}  // namespace effectstest
