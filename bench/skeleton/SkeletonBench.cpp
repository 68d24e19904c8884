// How much a crowd of animated figures costs per frame: every figure advanced by one frame and meshed again.

#include "platform/skeleton/SkeletonDataLoader.h"
#include "platform/skeleton/SkeletonInstance.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

constexpr int kBones = 15;

/// A zombie-sized figure: a chain of 15 bones, one quad per bone, a looping walk turning and moving every bone,
/// a colour pulse on two slots and two events per pass.
std::shared_ptr<const skeleton::SkeletonData> Zombie() {
    json bones = json::array(), slots = json::array(), attachments = json::object(), walkBones = json::object();
    for (int i = 0; i < kBones; ++i) {
        const std::string name = "bone" + std::to_string(i);
        // The offset of 6 equals the bone length, so a child starts at its parent's tip. Rotations
        // repeat as 0, 10, 20.
        json bone = {{"name", name}, {"x", i == 0 ? 0 : 6}, {"rotation", (i % 3) * 10}, {"length", 6}};
        // Bones 1 to 4 follow one another; later ones branch off the first five, so bone 7 and
        // bone 12 both hang from bone 2. A parent's index is always lower than its child's, so
        // parents are listed first.
        if (i > 0) {
            bone["parent"] = "bone" + std::to_string(i < 5 ? i - 1 : (i % 5));
        }
        bones.push_back(bone);
        slots.push_back({{"name", name}, {"bone", name}, {"attachment", "quad"}});
        attachments[name] = {{"quad", {{"vertices", {{0, -2}, {6, -2}, {6, 2}, {0, 2}}}, {"color", {0.4, 0.6, 0.3}}}}};
        // Both angle end keys hold 0 and the last sits at the 0.8 s duration, so the turn loops
        // without a jump.
        walkBones[name] = {
            {"rotate", {{{"time", 0}, {"angle", 0}}, {{"time", 0.4}, {"angle", 15}}, {{"time", 0.8}, {"angle", 0}}}},
            {"translate", {{{"time", 0}}, {{"time", 0.4}, {"x", 1}, {"y", 0.5}}, {{"time", 0.8}}}},
        };
    }
    const json pulse = {{"color", {{{"time", 0}, {"color", {1, 1, 1}}}, {{"time", 0.8}, {"color", {1, 0.5, 0.5}}}}}};
    const json document = {
        {"bones", bones},
        {"slots", slots},
        {"skins", {{"default", attachments}}},
        {"events", {{"Attack", json::object()}, {"Step", json::object()}}},
        {"animations",
         {{"Walk",
           {{"duration", 0.8},
            {"bones", walkBones},
            {"slots", {{"bone3", pulse}, {"bone7", pulse}}},
            {"events", {{{"time", 0.2}, {"name", "Step"}}, {{"time", 0.6}, {"name", "Attack"}}}}}}}},
    };
    return std::make_shared<const skeleton::SkeletonData>(
        skeleton::SkeletonDataLoader::FromJson(document, "bench-zombie.json"));
}

// The figures share one constant data object, while each keeps its own animation state and mesh.
// Building the crowd stays outside the timed loop.
void AdvanceAndMeshCrowd(benchmark::State& state) {
    const auto data = Zombie();
    const int count = static_cast<int>(state.range(0));
    std::vector<skeleton::SkeletonInstance> crowd;
    crowd.reserve(static_cast<std::size_t>(count));
    int events = 0;
    for (int i = 0; i < count; ++i) {
        crowd.emplace_back(data);
        // The listener holds a reference to the local counter, so the figures must not be advanced
        // after this function returns.
        crowd.back().state().AddEventListener([&events](const skeleton::TrackEntry&, const skeleton::Event&) { ++events; });
        crowd.back().SetAnimation(0, "Walk", true);
        crowd.back().SetFlipX(i % 2 == 0);
        // Figure 10 starts 0.13 s in; figure 62, at 0.806 s, is already just past one 0.8 s pass.
        crowd.back().Advance(0.013f * static_cast<float>(i));  // spread the figures over the walk cycle
    }
    std::size_t vertices = 0;
    for (auto _ : state) {
        // Reset each iteration, so the reported count is the vertices of one frame of the crowd,
        // not a running sum.
        vertices = 0;
        for (skeleton::SkeletonInstance& figure : crowd) {
            // The pose must advance before the mesh is rebuilt, or the vertices would show the
            // previous frame.
            figure.Advance(1.0f / 60.0f);
            figure.RebuildMesh();
            vertices += figure.mesh().vertices().size();
        }
        benchmark::DoNotOptimize(vertices);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["vertices"] = static_cast<double>(vertices);
    // Unlike vertices, this total is never reset, so it grows with the number of iterations.
    state.counters["events"] = static_cast<double>(events);
}

BENCHMARK(AdvanceAndMeshCrowd)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
