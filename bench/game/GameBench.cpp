// The whole game under load, as the crowd benchmark of the program sets it up (the first level,
// four heroes standing still, obstacles and a crowd of the level's own zombies), measured for
// what the time figures of `holdout --bench crowd` do not show: heap allocations in a steady
// frame (every operator new of this program is counted while a frame runs), and the time the
// server takes to build the full state of the crowd for the other device.
#include "app/CrowdBench.h"
#include "app/Game.h"
#include "app/Options.h"
#include "core/GeneralScr.h"
#include "platform/engine/World.h"
#include "twodevice/StateBroadcast.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// The counting hook: global because operator new is.
std::atomic<bool> counting{false};
std::atomic<std::uint64_t> allocations{0};

void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}

/// Frames counted between these two.
class Counted {
public:
    Counted() {
        allocations.store(0);
        counting.store(true);
    }
    ~Counted() { counting.store(false); }
    static std::uint64_t count() { return allocations.load(); }
};

constexpr int kSettleFrames = 600;  // ten seconds: every zombie has re-planned and the skeleton cycle turned

/// A started crowd of `zombies`, settled.
struct Crowd {
    explicit Crowd(int zombies) : game(Options(), "") {
        // As the program runs headless, and quieter: a full message of a big crowd warns every time.
        spdlog::set_level(spdlog::level::err);
        game.Start();
        holdout::PlaceCrowd(game, zombies);
        for (int f = 0; f < kSettleFrames; ++f) game.world().Frame();
    }
    static holdout::Options Options() {
        holdout::Options options = holdout::CrowdOptions({});
        options.dataDir = std::filesystem::temp_directory_path() / "holdout-bench";
        return options;
    }
    holdout::Game game;
};

void BM_SteadyFrameAllocations(benchmark::State& state) {
    const int zombies = static_cast<int>(state.range(0));
    Crowd crowd(zombies);
    engine::World& world = crowd.game.world();

    std::uint64_t frames = 0, counted = 0;
    for (auto _ : state) {
        {
            Counted c;
            world.Frame();
            counted += Counted::count();
        }
        ++frames;
    }
    const double perFrame = frames > 0 ? static_cast<double>(counted) / static_cast<double>(frames) : 0;
    state.counters["allocations_per_frame"] = perFrame;
    std::printf("steady frame of %d zombies: %.2f heap allocations a frame over %llu frames\n", zombies, perFrame,
                static_cast<unsigned long long>(frames));
}
BENCHMARK(BM_SteadyFrameAllocations)->Arg(156)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_FullStateBuild(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    holdout::GeneralScr* general = holdout::GeneralScr::Of(crowd.game.world());
    if (general == nullptr) {
        state.SkipWithError("no general controller");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto message = holdout::StateBroadcast::FullState(*general);
        bytes = message ? message->size() : 0;
        benchmark::DoNotOptimize(message);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FullStateBuild)->Arg(156)->Unit(benchmark::kMicrosecond);

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
