/*
 * Checks that UpdateDispatcher calls UpdateMe on its registered components once a frame, in the
 * order they registered. Counted writes its label into the Calls service of its world, so the
 * recorded list shows who was called and when. The fixture registers both component types, builds
 * the world, and puts the service and the dispatcher in place before a test makes its first
 * Counted.
 */
#include "core/ManagedUpdate.h"
#include "core/UpdateDispatcher.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace holdout;

namespace {

struct Calls {
    std::vector<std::string> order;
};

class Counted : public ManagedUpdate {
public:
    std::string label;
    void UpdateMe() override { world().service<Calls>()->order.push_back(label); }
};

struct DispatcherFixture {
    std::shared_ptr<engine::Registry> registry = std::make_shared<engine::Registry>();
    std::unique_ptr<engine::World> world;
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    DispatcherFixture() {
        UpdateDispatcher::Register(*registry);
        registry->Add<Counted>("Counted");
        world = std::make_unique<engine::World>(registry, engine::DataFiles{});
        // Has to happen before the first frame with a Counted in it, because UpdateMe uses the
        // service without checking for it.
        world->SetService(calls);
        world->CreateObject("Dispatcher").AddComponent<UpdateDispatcher>();
    }
    Counted& Make(const std::string& label) {
        auto& c = world->CreateObject(label).AddComponent<Counted>();
        c.label = label;
        return c;
    }
};

}  // namespace

TEST(UpdateDispatcher, CallsEachRegisteredOnceAFrameInRegistrationOrderSkippingDestroyed) {
    DispatcherFixture f;
    // Made out of alphabetical order, so the expected list can only match registration order, not
    // sorting by label.
    Counted& b = f.Make("b");
    Counted& a = f.Make("a");
    Counted& c = f.Make("c");
    f.world->Frame();
    EXPECT_EQ(f.calls->order, (std::vector<std::string>{"b", "a", "c"}));
    f.calls->order.clear();

    f.world->Destroy(&a.gameObject());
    c.gameObject().SetActive(false);
    c.gameObject().SetActive(true);  // activated again: still registered once
    f.world->Frame();
    EXPECT_EQ(f.calls->order, (std::vector<std::string>{"b", "c"}));
    // The destroyed object keeps its entry and is merely skipped, which leaves 3; a second
    // registration of c would make 4.
    EXPECT_EQ(f.world->FindObjectOfType<UpdateDispatcher>()->registered(), 3u);

    f.calls->order.clear();
    b.gameObject().SetActive(false);
    f.world->Frame();
    EXPECT_EQ(f.calls->order, (std::vector<std::string>{"c"}));
}
