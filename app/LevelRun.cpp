/*
 * Plays one loaded level and turns its course into a LevelOutcome. PlayLevel runs the frames;
 * after each one the LevelWatch samples the heroes and then asks the wave director for a decision,
 * so the deciding frame still counts in the heroes' figures. The text "timeout" doubles as the
 * undecided state: sampling stops as soon as it is replaced. A watch has to be built once the
 * scene is up, because its constructor looks up both controllers.
 */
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

// Health is rounded to two decimals, so 0.4567 is written as 0.46. Both hero keys are left out
// together when `deaths` holds the marker.
nlohmann::ordered_json LevelOutcome::ToJsonValue() const {
    nlohmann::ordered_json j;
    j["scene"] = scene;
    j["players"] = players;
    j["seed"] = seed;
    j["outcome"] = outcome;
    j["wave"] = wave;
    j["waves"] = waves;
    j["killed"] = killed;
    j["diamonds"] = diamonds;
    if (deaths != kNotRecorded) {
        j["min_hp"] = std::round(minHp * 100.0) / 100.0;
        j["deaths"] = deaths;
    }
    j["frames"] = frames;
    j["sim_seconds"] = std::round(simSeconds * 1000.0) / 1000.0;  // the clock's float steps, to the millisecond
    return j;
}

std::string LevelOutcome::ToJson() const { return ToJsonValue().dump(); }

// Copies the figures this outcome lacks into a copy of `played`, so the member-by-member
// comparison still covers all the other fields.
bool LevelOutcome::Matches(const LevelOutcome& played) const {
    if (deaths != kNotRecorded) return *this == played;
    LevelOutcome known = played;
    known.minHp = minHp;
    known.deaths = deaths;
    return *this == known;
}

LevelWatch::LevelWatch(engine::World& world, int players)
    : world_(world), scene_(world.activeSceneName()), players_(std::clamp(players, 1, kSeats)) {
    general_ = engine::Ref<GeneralScr>(GeneralScr::Of(world));
    if (!general_) throw std::runtime_error("the first scene has no general controller");
    // The baseline for Read: with 120 diamonds here and 150 later, the level earned 30.
    diamondsBefore_ = general_->Almazes;
    manager_ = engine::Ref<GameManagerScr>(GameManagerScr::Of(world));
    if (!manager_) throw std::runtime_error("scene '" + scene_ + "' has no wave director");
}

bool LevelWatch::Ended() {
    GameManagerScr* m = manager_.get();
    // Without a director the level is over, and the outcome keeps what was seen before. When both
    // flags are set, the win counts.
    if (m == nullptr) return true;
    if (m->isWin || m->isDef) outcome_ = m->isWin ? "win" : "defeat";
    return outcome_ != "timeout";
}

void LevelWatch::LookAtHeroes() {
    if (!manager_ || outcome_ != "timeout") return;  // the figures stop with the decision
    for (int n = 1; n <= players_; ++n) {
        engine::GameObject* o = GeneralScr::HeroOf(world_, n);
        const HeroScr* hero = o != nullptr ? o->GetComponent<HeroScr>() : nullptr;
        // Also keeps the division below from a full health of zero.
        if (hero == nullptr || hero->MaxHp <= 0) continue;
        // A heal may lift a hero above full health; a blow may take it below nothing.
        minHp_ = std::min(minHp_, std::clamp(static_cast<double>(hero->Hp / hero->MaxHp), 0.0, 1.0));
        bool& down = down_[static_cast<std::size_t>(n - 1)];
        // Counts only the step from standing to fallen: a hero lying for many frames adds one, and
        // falling again after getting up adds another.
        if (hero->isDie && !down) ++deaths_;
        down = hero->isDie;
    }
}

LevelOutcome LevelWatch::Read() const {
    LevelOutcome out;
    out.scene = scene_;
    out.outcome = outcome_;
    if (const GameManagerScr* m = manager_.get()) {
        out.wave = m->CurrentWave;
        out.waves = m->MaxWaves;
        out.killed = m->KilledZombies;
    }
    if (const GeneralScr* g = general_.get()) out.diamonds = g->Almazes - diamondsBefore_;
    out.minHp = minHp_;
    out.deaths = deaths_;
    out.frames = world_.clock().frameCount();
    out.simSeconds = world_.clock().time();
    return out;
}

LevelOutcome PlayLevel(Game& game) {
    const Options& options = game.options();
    engine::World& world = game.world();
    LevelWatch watch(world, options.players);
    // Compared with the game clock, so time already on it counts towards the limit.
    const double limit = options.maxSeconds.value_or(1800.0);
    while (!world.quitRequested() && world.clock().time() < limit) {
        world.Frame();
        watch.LookAtHeroes();
        if (watch.Ended()) break;
    }
    // The reward is counted up by the window; give it its moment.
    if (watch.outcome() != "timeout") game.RunFrames(static_cast<int>(world.clock().targetFrameRate() * 5));
    // Read after the extra frames, so the diamonds, frames and time include them.
    LevelOutcome out = watch.Read();
    out.players = options.players;
    out.seed = options.seed;
    return out;
}

}  // namespace holdout
