// Instantiating and destroying many objects, and many delayed calls, on the engine alone.
#include "platform/engine/World.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Update and the delayed Tick add to the same counter, so ticks alone cannot tell frames from
// delayed calls.
class Ticker : public engine::Component {
public:
    int ticks = 0;
    void Tick() { ++ticks; }
    void Update() override { ++ticks; }
};

std::shared_ptr<engine::Registry> MakeRegistry() {
    auto r = std::make_shared<engine::Registry>();
    // The template sets ticks and DelayedCalls100k invokes Tick through these registered names, so
    // the strings must match.
    r->Add<Ticker>("Ticker").field("ticks", &Ticker::ticks).method("Tick", &Ticker::Tick);
    return r;
}

engine::DataFiles MakeFiles() {
    engine::DataFiles files;
    files.Put("templates/Thing.json", R"({"name": "Thing", "tag": "Zombies",
      "components": [{"type": "Ticker", "ticks": 3}],
      "children": [{"name": "Body", "position": [0, 20]}, {"name": "Shadow", "position": [0, -5]}]})");
    return files;
}

void InstantiateAndDestroy10k(benchmark::State& state) {
    engine::World world(MakeRegistry(), MakeFiles());
    world.clock().setFixedDeltaTime(1.0f / 60);
    auto t = world.templates().Get("Thing");
    std::vector<engine::GameObject*> made;
    made.reserve(10000);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            made.push_back(&world.Instantiate(*t, {static_cast<float>(i), 0, 0}, engine::Quaternion::identity()));
        }
        world.Frame();  // starts and one update of every copy
        // The vector is cleared before the frame that removes the copies, so no pointer in it
        // outlives its object.
        for (auto* o : made) world.Destroy(o);
        made.clear();
        world.Frame();  // the flush removes them
    }
    // An item is one copy of the template: a root with its Body and Shadow children.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(InstantiateAndDestroy10k)->Unit(benchmark::kMillisecond);

void DelayedCalls100k(benchmark::State& state) {
    engine::World world(MakeRegistry(), engine::DataFiles{});
    world.clock().setFixedDeltaTime(1.0f / 60);
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 1000; ++i) tickers.push_back(&world.CreateObject("t").AddComponent<Ticker>());
    for (auto _ : state) {
        // 100 calls per component, spread over the next 10 frames.
        for (int k = 0; k < 100; ++k) {
            // Delays run from 0 to 9/60 s, ten calls of each per component: k = 3, 13, ... 93 all
            // wait 3/60 s.
            for (Ticker* t : tickers) t->Invoke("Tick", static_cast<float>(k % 10) / 60.0f);
        }
        // Eleven frames of 1/60 s outlast the longest delay of 9/60 s, so calls do not pile up
        // into the next iteration.
        for (int f = 0; f < 11; ++f) world.Frame();
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(DelayedCalls100k)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
