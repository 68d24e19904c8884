#pragma once

#include "platform/engine/World.h"
#include "platform/skeleton/SkeletonRegistration.h"
#include "platform/ui/UiRegistration.h"

#include <memory>
#include <string>

namespace holdout::toolkittest {

/// A component with one field of each kind a label may show.
class Gauge : public engine::Component {
public:
    std::int32_t Count = 3;
    float Level = 1.5f;
    bool IsOn = true;
    std::string Label = "hp";
    static void Register(engine::Registry& r) {
        r.Add<Gauge>("Gauge")
            .field("Count", &Gauge::Count)
            .field("Level", &Gauge::Level)
            .field("IsOn", &Gauge::IsOn)
            .field("Label", &Gauge::Label);
    }
};

/// An empty world with the test components and a fixed frame.
struct ToolkitWorld {
    ToolkitWorld() {
        auto r = std::make_shared<engine::Registry>();
        Gauge::Register(*r);
        ui::RegisterUi(*r);
        skeleton::RegisterSkeleton(*r);
        registry = r;
        world = std::make_unique<engine::World>(registry, engine::DataFiles{}, 7);
        world->clock().setFixedDeltaTime(1.0f / 60);
    }
    std::shared_ptr<const engine::Registry> registry;
    std::unique_ptr<engine::World> world;
};

}  // namespace holdout::toolkittest
