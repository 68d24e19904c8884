// A level's crowd: zombies with their movers chasing two heroes over the field, with physics,
// the per-frame dispatcher and the per-frame zombie list, but no drawing. Skeletons are left to
// an owner (as the skeleton update optimiser takes them over), so what is measured is the
// zombies' own logic, their ray casts and the physics of their trigger circles.
#include "core/CoreRegistration.h"
#include "core/GeneralScr.h"
#include "core/HeroLife.h"
#include "core/HitTarget.h"
#include "core/UpdateDispatcher.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonRegistration.h"
#include "platform/ui/UiRegistration.h"
#include "waves/GameManagerScr.h"
#include "zombies/ZombiesRegistration.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

namespace {

using holdout::GeneralScr;

/// A hero that stands still and takes every hit unharmed: the heroes' own frame is no part of the
/// measure.
class StandingHero : public engine::Component, public holdout::HitTarget, public holdout::HeroLife {
public:
    bool IsHero() const override { return true; }
    bool IsDead() const override { return false; }
    void ZombieHit() override {}
    void TakeDamage(float) override {}
    static void Register(engine::Registry& r) { r.Add<StandingHero>("StandingHero"); }
};

/// What the general controller does at the start of a level's frame.
class ListRefresher : public engine::Component {
public:
    GeneralScr* general = nullptr;
    void Update() override {
        general->FindedZombies.clear();
        for (engine::GameObject* z : world().FindGameObjectsWithTag("Zombies")) general->FindedZombies.emplace_back(z);
    }
    static void Register(engine::Registry& r) { r.Add<ListRefresher>("ListRefresher").order(-100); }
};

constexpr const char* kSkeleton = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "skins": {"default": {"body": {"body": {"vertices": [[-10, 0], [10, 0], [0, 40]]}}}},
  "events": {"Attack": {}},
  "animations": {"Idle": {"duration": 1}, "Walk": {"duration": 1},
                 "Attack": {"duration": 0.5, "events": [{"time": 0.25, "name": "Attack"}]}, "Hit": {"duration": 0.3}}
})";

constexpr const char* kZombie = R"({"name": "Zombie", "tag": "Zombies", "layer": "Zombies",
  "components": [
    {"type": "SkeletonAnimation", "skeletonDataAsset": "Zombie", "animationName": "Walk", "manualUpdate": true},
    {"type": "CircleCollider2D", "radius": 20, "isTrigger": true},
    {"type": "MovingAvoidObject", "Colliders": ["Zombies", "Items"]},
    {"type": "ZombieScr", "IdleAnim": "Idle", "WalkAnim": "Walk", "AttackAnim": "Attack", "ShootAnim": "Hit",
     "WalkSpeed": 2, "AttackDistance": 50, "ZombiesDistance": 30}
  ],
  "children": [{"name": "HitBox"}, {"name": "Muzzle", "position": [-20, 30]}]})";

struct Level {
    explicit Level(int zombies) {
        auto registry = std::make_shared<engine::Registry>();
        holdout::RegisterCore(*registry);
        holdout::UpdateDispatcher::Register(*registry);
        skeleton::RegisterSkeleton(*registry);
        physics::RegisterPhysics(*registry);
        ui::RegisterUi(*registry);
        holdout::RegisterZombies(*registry);
        StandingHero::Register(*registry);
        ListRefresher::Register(*registry);
        engine::DataFiles files;
        files.Put("layers.json", R"({"layers": ["Default", "Zombies", "Items", "Heroes"]})");
        files.Put("skeletons/Zombie.json", kSkeleton);
        files.Put("templates/Zombie.json", kZombie);
        world = std::make_unique<engine::World>(registry, std::move(files), 9);
        world->clock().setFixedDeltaTime(1.0f / 60);
        skeleton::InstallSkeletonAssets(*world);
        physics::PhysicsWorld::Install(*world);

        engine::GameObject& generalObj = world->CreateObject("GeneralObj");
        auto& general = generalObj.AddComponent<GeneralScr>();
        general.setEnabled(false);
        general.isSound = false;
        generalObj.AddComponent<ListRefresher>().general = &general;
        world->CreateObject("Dispatcher").AddComponent<holdout::UpdateDispatcher>();
        world->CreateObject("GameManager").AddComponent<holdout::GameManagerScr>().setEnabled(false);
        for (int n = 1; n <= 2; ++n) {
            engine::GameObject& hero = world->CreateObject("Hero" + std::to_string(n) + "Obj");
            hero.setTag("Heroes");
            hero.transform().setPosition({n == 1 ? 600.0f : 1400.0f, -230, 0});
            hero.AddComponent<StandingHero>();
        }
        // Spread over the field and the walkable band, as waves bring them in.
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> x(-1200, 3000), y(general.MapYMin, general.MapYMax);
        const engine::Template& zombie = *world->templates().Get("Zombie");
        for (int i = 0; i < zombies; ++i) world->Instantiate(zombie, {x(rng), y(rng), 0}, {});
        world->Frame();
    }
    std::unique_ptr<engine::World> world;
};

void BM_ZombieCrowdFrame(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    for (auto _ : state) level.world->Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ZombieCrowdFrame)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
