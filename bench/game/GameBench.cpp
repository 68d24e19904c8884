// The whole game under load, as the crowd benchmark of the program sets it up (the first level,
// four heroes standing still, obstacles and a crowd of the level's own zombies), measured for
// what the time figures of `holdout --bench crowd` do not show: heap allocations in a steady
// frame (every operator new of this program is counted while a frame runs), the time the
// server takes to build the full state of the crowd for the other device, and the time the
// other device takes to apply it: once its copies stand (a steady apply), and the first time,
// when it makes a copy of every zombie listed.
#include "app/CrowdBench.h"
#include "app/Game.h"
#include "app/Options.h"
#include "core/GeneralScr.h"
#include "platform/engine/World.h"
#include "twodevice/IDScr.h"
#include "twodevice/MessageReceiver.h"
#include "twodevice/StateBroadcast.h"
#include "twodevice/ZombieBScr.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <vector>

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
    explicit Crowd(int zombies) : game(Options(), engine::DataFiles::ProgramFile(nullptr)) {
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

/// The other device of two-device play, in the same level, with no link: messages are applied
/// to it directly.
struct Client {
    Client() : game(Options(), engine::DataFiles::ProgramFile(nullptr)) {
        game.Start();
        game.world().Frame();
        general = holdout::GeneralScr::Of(game.world());
        if (general == nullptr) return;
        general->isMultiplayer = true;
        general->isServer = false;
        game.world().LoadScene("Game_level");
        for (int f = 0; f < 2; ++f) game.world().Frame();
        general = holdout::GeneralScr::Of(game.world());
    }
    static holdout::Options Options() {
        holdout::Options options;
        options.headless = true;
        options.seed = 8;
        options.dataDir = std::filesystem::temp_directory_path() / "holdout-bench-client";
        return options;
    }
    /// Zombie copies standing (made by an apply, not yet removed).
    int Copies() {
        int n = 0;
        for (engine::GameObject* o : game.world().FindGameObjectsWithTag("Zombies")) {
            if (o->GetComponent<holdout::ZombieBScr>() != nullptr) ++n;
        }
        return n;
    }
    void RemoveCopies() {
        for (engine::GameObject* o : game.world().FindGameObjectsWithTag("Zombies")) {
            if (o->GetComponent<holdout::ZombieBScr>() != nullptr) game.world().Destroy(o);
        }
        game.world().Frame();
    }
    holdout::Game game;
    holdout::GeneralScr* general = nullptr;
};

/// The server's full state of a settled crowd of `zombies`.
std::optional<std::vector<std::uint8_t>> CrowdState(int zombies) {
    Crowd crowd(zombies);
    holdout::GeneralScr* general = holdout::GeneralScr::Of(crowd.game.world());
    if (general == nullptr) return std::nullopt;
    // Single play numbers nothing: give each zombie the identifier a two-device server would.
    for (engine::GameObject* z : crowd.game.world().FindGameObjectsWithTag("Zombies")) {
        if (auto* id = z->GetComponent<holdout::IDScr>()) id->ID = general->GetID();
    }
    return holdout::StateBroadcast::FullState(*general);
}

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

/// Skips the benchmark when there is no message or no client level to apply it to.
bool Ready(benchmark::State& state, const std::optional<std::vector<std::uint8_t>>& message, const Client& client) {
    if (message && client.general != nullptr) return true;
    state.SkipWithError("no full state or no client level");
    return false;
}

void BM_FullStateApply(benchmark::State& state) {
    const auto message = CrowdState(static_cast<int>(state.range(0)));
    Client client;
    if (!Ready(state, message, client)) return;
    // The copies are made by the first apply and join the level's lists in the next frame.
    if (!holdout::MessageReceiver::Apply(*client.general, *message)) {
        state.SkipWithError("the client refused the full state");
        return;
    }
    client.game.world().Frame();
    for (auto _ : state) benchmark::DoNotOptimize(holdout::MessageReceiver::Apply(*client.general, *message));
    state.counters["copies"] = client.Copies();
}
BENCHMARK(BM_FullStateApply)->Arg(156)->Unit(benchmark::kMicrosecond);

void BM_FullStateFirstApply(benchmark::State& state) {
    const auto message = CrowdState(static_cast<int>(state.range(0)));
    Client client;
    if (!Ready(state, message, client)) return;
    int copies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        client.RemoveCopies();
        state.ResumeTiming();
        benchmark::DoNotOptimize(holdout::MessageReceiver::Apply(*client.general, *message));
        state.PauseTiming();
        copies = client.Copies();
        state.ResumeTiming();
    }
    state.counters["copies"] = copies;
}
BENCHMARK(BM_FullStateFirstApply)->Arg(156)->Unit(benchmark::kMicrosecond);

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
