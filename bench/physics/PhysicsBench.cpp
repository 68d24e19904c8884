// A crowd of trigger colliders moved by code, as zombies are, with the ray casts their movers make.
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

/// Counts its contacts, so delivery is part of the cost.
class Toucher : public engine::Component {
public:
    int contacts = 0;
    void OnTriggerEnter2D(engine::Component&) override { ++contacts; }
    void OnTriggerStay2D(engine::Component&) override { ++contacts; }
};

/// Zombies with circle triggers of radius 30 on a field `width` by `width` / 4, and a few
/// solid barricades.
struct Crowd {
    Crowd(int zombies, float width) : halfWidth(width / 2), halfHeight(width / 8) {
        auto registry = std::make_shared<engine::Registry>();
        physics::RegisterPhysics(*registry);
        engine::DataFiles files;
        files.Put("layers.json", R"({"layers": ["Default", "Zombies", "Items"]})");
        world = std::make_unique<engine::World>(registry, std::move(files));
        world->clock().setFixedDeltaTime(1.0f / 60);
        physics = physics::PhysicsWorld::Install(*world);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-halfWidth, halfWidth), y(-halfHeight, halfHeight),
            turn(0, 6.2831853f);
        for (int i = 0; i < zombies; ++i) {
            auto& o = world->CreateObject("Zombie");
            o.setLayer(1);
            o.transform().setPosition({x(rng), y(rng), 0});
            o.AddComponent<Toucher>();
            auto& c = o.AddComponent<physics::CircleCollider2D>();
            c.radius = 30;
            c.isTrigger = true;
            movers.push_back(&o.transform());
            const float a = turn(rng);
            steps.push_back({2.0f * std::cos(a), 2.0f * std::sin(a)});  // 120 units/s
        }
        for (int i = 0; i < 40; ++i) {  // barricades in the way
            auto& o = world->CreateObject("Barricade");
            o.setLayer(2);
            o.transform().setPosition({x(rng), y(rng), 0});
            o.AddComponent<physics::BoxCollider2D>().size = {80, 120};
        }
        world->Frame();
    }

    /// Every zombie takes a step, turning back at the edges of the field.
    void Walk() {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            engine::Vector3 p = movers[i]->position();
            engine::Vector2& s = steps[i];
            if (std::fabs(p.x + s.x) > halfWidth) s.x = -s.x;
            if (std::fabs(p.y + s.y) > halfHeight) s.y = -s.y;
            movers[i]->setPosition({p.x + s.x, p.y + s.y, 0});
        }
    }

    float halfWidth, halfHeight;
    std::unique_ptr<engine::World> world;
    std::shared_ptr<physics::PhysicsWorld> physics;
    std::vector<engine::Transform*> movers;
    std::vector<engine::Vector2> steps;
};

/// Arguments: zombies, field width. On 4000 x 1000 a crowd of 2000 overlaps heavily (about six
/// neighbours each), on 8000 x 2000 it is spread as a level's waves are.
void StepMovingTriggers(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)));
    for (auto _ : state) {
        crowd.Walk();
        crowd.physics->StepPhysics(*crowd.world, 1.0f / 60);
    }
    state.counters["touching"] = static_cast<double>(crowd.physics->touchingCount());
}
BENCHMARK(StepMovingTriggers)->Args({1000, 4000})->Args({2000, 4000})->Args({2000, 8000})->Unit(benchmark::kMicrosecond);

void StepAndRayCasts(benchmark::State& state) {
    Crowd crowd(1000, 4000);
    const std::uint32_t mask = crowd.physics->LayerMask({"Zombies", "Items"});
    std::size_t hits = 0;
    for (auto _ : state) {
        crowd.Walk();
        crowd.physics->StepPhysics(*crowd.world, 1.0f / 60);
        // Two rays per zombie, 100 units long, as a mover's re-plan casts them.
        for (std::size_t i = 0; i < crowd.movers.size(); ++i) {
            const engine::Vector2 from{crowd.movers[i]->position()};
            const engine::Vector2 step = crowd.steps[i];
            hits += crowd.physics->RaycastAll(from, step, 100, mask).size();
            hits += crowd.physics->RaycastAll(from, {-step.y, step.x}, 100, mask).size();
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits/frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(StepAndRayCasts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
