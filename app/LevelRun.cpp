#include "app/LevelRun.h"

#include "core/GeneralScr.h"
#include "heroes/HeroScr.h"
#include "platform/engine/World.h"
#include "waves/GameManagerScr.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace holdout {

namespace {

/// Watches the players' heroes (not a companion bot) frame by frame: their lowest health and their falls.
class HeroWatch {
public:
    explicit HeroWatch(int players) : players_(std::clamp(players, 1, kSeats)) {}

    void Look(engine::World& world, LevelOutcome& out) {
        for (int n = 1; n <= players_; ++n) {
            engine::GameObject* o = GeneralScr::HeroOf(world, n);
            const HeroScr* hero = o != nullptr ? o->GetComponent<HeroScr>() : nullptr;
            if (hero == nullptr || hero->MaxHp <= 0) continue;
            // A heal may lift a hero above full health; a blow may take it below nothing.
            out.minHp = std::min(out.minHp, std::clamp(static_cast<double>(hero->Hp / hero->MaxHp), 0.0, 1.0));
            bool& down = down_[static_cast<std::size_t>(n - 1)];
            if (hero->isDie && !down) ++out.deaths;
            down = hero->isDie;
        }
    }

private:
    static constexpr int kSeats = 4;
    int players_;
    std::array<bool, kSeats> down_{};
};

}  // namespace

std::string LevelOutcome::ToJson() const {
    nlohmann::ordered_json j;
    j["scene"] = scene;
    j["players"] = players;
    j["seed"] = seed;
    j["outcome"] = outcome;
    j["wave"] = wave;
    j["waves"] = waves;
    j["killed"] = killed;
    j["diamonds"] = diamonds;
    j["min_hp"] = std::round(minHp * 100.0) / 100.0;
    j["deaths"] = deaths;
    j["frames"] = frames;
    j["sim_seconds"] = std::round(simSeconds * 1000.0) / 1000.0;  // the clock's float steps, to the millisecond
    return j.dump();
}

LevelOutcome PlayLevel(Game& game) {
    const Options& options = game.options();
    engine::World& world = game.world();
    engine::Ref<GeneralScr> general(GeneralScr::Of(world));
    if (!general) throw std::runtime_error("the first scene has no general controller");
    const int diamondsBefore = general->Almazes;
    GameManagerScr* manager = GameManagerScr::Of(world);
    if (manager == nullptr) throw std::runtime_error("scene '" + world.activeSceneName() + "' has no wave director");

    LevelOutcome out;
    out.scene = world.activeSceneName();
    out.players = options.players;
    out.seed = options.seed;
    const double limit = options.maxSeconds.value_or(1800.0);
    engine::Ref<GameManagerScr> watched(manager);
    HeroWatch heroes(options.players);
    while (!world.quitRequested() && world.clock().time() < limit) {
        world.Frame();
        heroes.Look(world, out);
        GameManagerScr* m = watched.get();
        if (m == nullptr) break;  // the level was left
        if (m->isWin || m->isDef) {
            out.outcome = m->isWin ? "win" : "defeat";
            break;
        }
    }
    // The reward is counted up by the window; give it its moment.
    if (out.outcome != "timeout") game.RunFrames(static_cast<int>(world.clock().targetFrameRate() * 5));
    if (GameManagerScr* m = watched.get()) {
        out.wave = m->CurrentWave;
        out.waves = m->MaxWaves;
        out.killed = m->KilledZombies;
    }
    if (general) out.diamonds = general->Almazes - diamondsBefore;
    out.frames = world.clock().frameCount();
    out.simSeconds = world.clock().time();
    return out;
}

}  // namespace holdout
