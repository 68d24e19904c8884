// What the presentation effects cost per frame: the blood painter with stains coming in, and a crowd of skeletons
// advanced by the optimiser against the same crowd advancing itself.

#include "effects/EffectsRegistration.h"
#include "effects/PaintTest.h"
#include "effects/SpineOptimize.h"
#include "platform/engine/World.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonRegistration.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRegistration.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

/// A walking figure of three bones: the body sways and the arm swings over the 2 s loop.
constexpr const char* kFigure = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 10},
    {"name": "arm", "parent": "body", "x": 5, "rotation": 90, "length": 4}
  ],
  "slots": [{"name": "body", "bone": "body", "attachment": "torso"}, {"name": "arm", "bone": "arm", "attachment": "hand"}],
  "skins": {"default": {
    "body": {"torso": {"vertices": [[-1, -1], [1, -1], [1, 1], [-1, 1]]}},
    "arm": {"hand": {"vertices": [[0, 0], [4, 0], [4, 1]]}}}},
  "animations": {"Walk": {"duration": 2, "bones": {
    "body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 20}, {"time": 2, "angle": 0}]},
    "arm": {"rotate": [{"time": 0, "angle": -30}, {"time": 1, "angle": 30}, {"time": 2, "angle": -30}]}}}}
})";

std::unique_ptr<engine::World> MakeWorld() {
    auto registry = std::make_shared<engine::Registry>();
    skeleton::RegisterSkeleton(*registry);
    ui::RegisterUi(*registry);
    holdout::RegisterEffects(*registry);
    auto world = std::make_unique<engine::World>(registry, engine::DataFiles{});
    world->clock().setFixedDeltaTime(1.0f / 60);
    world->files().Put("skeletons/Figure.json", kFigure);
    skeleton::InstallSkeletonAssets(*world);
    return world;
}

/// A level's ground (4400 × 380 in 11 columns) taking `state.range(0)` stains a frame.
void PaintGroundFrame(benchmark::State& state) {
    auto world = MakeWorld();
    engine::GameObject& floor = world->CreateObject("BloodFloor");
    floor.AddComponent<ui::RectTransform>().setSizeDelta({4400, 380});
    auto& painter = floor.AddComponent<holdout::PaintTest>();
    painter.TileX = 11;
    world->Frame();
    const auto stain = ui::Sprite::FromShapes("stain", 64, 24, {{{0.5f, 0, 0, 1}, {{0, 4}, {64, 0}, {60, 24}, {4, 20}}}});
    const int perFrame = static_cast<int>(state.range(0));
    int k = 0;
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i, ++k) {
            painter.DrawDecal({static_cast<float>((k * 137) % 4400 - 2200), static_cast<float>((k * 53) % 300 - 150), 0}, stain);
        }
        world->Frame();
    }
    state.SetItemsProcessed(state.iterations() * perFrame);
}
BENCHMARK(PaintGroundFrame)->Arg(0)->Arg(1)->Arg(5);

/// One frame of `state.range(0)` walking figures; with range(1) = 1 the optimiser advances them.
void CrowdFrame(benchmark::State& state) {
    auto world = MakeWorld();
    const bool optimised = state.range(1) != 0;
    holdout::SpineOptimize* optimiser =
        optimised ? &world->CreateObject("SpineOptimizerObj").AddComponent<holdout::SpineOptimize>() : nullptr;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& o = world->CreateObject("Z" + std::to_string(i));
        auto& figure = o.AddComponent<skeleton::SkeletonAnimation>();
        figure.SetDataAsset({"Figure", nullptr});
        if (auto* body = figure.instance()) body->SetAnimation(0, "Walk", true);
        if (optimiser != nullptr) optimiser->AddSpineObject(&o);
    }
    for (int i = 0; i < 120; ++i) world->Frame();
    for (auto _ : state) {
        world->Frame();
        // A self-advancing figure is meshed when drawn; drawing is part of its cost.
        if (!optimised) {
            for (engine::GameObject* o : world->objects()) {
                if (auto* f = o->GetComponent<skeleton::SkeletonAnimation>()) benchmark::DoNotOptimize(f->drawnMesh());
            }
        }
    }
}
BENCHMARK(CrowdFrame)->ArgsProduct({{10, 50, 200}, {0, 1}});

}  // namespace

BENCHMARK_MAIN();
