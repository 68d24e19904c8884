/*
 * Turns each single-device level a world plays into a Replay and hands it to the save callback.
 * The state that shapes a level is captured in two steps: a snapshot as the previous scene
 * unloads, completed once the new scene has loaded and proved to be a level. From then on pointer
 * calls gather between frames, and each input tap packs them with the controls and the frame time
 * into one recorded frame. Finish closes the recording, whether called from outside or by the next
 * scene unload. The recording and its level watch are set and dropped together, and the per-frame
 * code relies on that.
 */
#include "app/ReplayRecorder.h"

#include "app/WorldHash.h"
#include "core/GeneralScr.h"
#include "core/SaveKeys.h"
#include "hud/LevelHudScr.h"
#include "platform/engine/World.h"
#include "platform/input/InputFrame.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Screen.h"
#include "waves/GameManagerScr.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace holdout {

namespace {

/// The stored progress as the store holds it now, saved or not.
std::vector<ReplayProgress> ReadProgress(const prefs::PrefStore& store) {
    std::vector<ReplayProgress> out;
    for (const SavedInt& k : {SaveKeys::Almazes, SaveKeys::CountRuns}) {
        // A key the store lacks is left out rather than written with its fallback, so unset and
        // stored values stay distinct in the replay.
        if (store.HasKey(k.key)) out.push_back({k.key, store.GetInt(k.key, k.fallback)});
    }
    for (const char* k : {SaveKeys::SpellsArray.key, SaveKeys::LevelsArray.key, SaveKeys::SelectedHeroes.key,
                          SaveKeys::HeroUpgrades.key}) {
        if (store.HasKey(k)) out.push_back({k, store.GetString(k)});
    }
    return out;
}

// Fills everything but the pointer calls, which Tap adds from its own buffer.
ReplayInput ToInput(const input::InputFrame& f) {
    ReplayInput in;
    in.axes.assign(f.axes().begin(), f.axes().end());
    in.heldButtons.assign(f.heldButtons().begin(), f.heldButtons().end());
    in.tappedButtons.assign(f.tappedButtons().begin(), f.tappedButtons().end());
    in.heldKeys.assign(f.heldKeys().begin(), f.heldKeys().end());
    in.tappedKeys.assign(f.tappedKeys().begin(), f.tappedKeys().end());
    // A frame's key presses are a hand's few; a file keeps at most 255 of them.
    const auto& codes = f.pressedScancodes();
    in.pressedScancodes.assign(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(codes.size(), 255)));
    return in;
}

}  // namespace

ReplayRecorder::ReplayRecorder(engine::World& world, std::string gameVersion, std::uint64_t seed, Save save)
    : world_(world), gameVersion_(std::move(gameVersion)), seed_(seed), save_(std::move(save)) {}

std::shared_ptr<ReplayRecorder> ReplayRecorder::Install(engine::World& world, std::string gameVersion,
                                                        std::uint64_t seed, Save save) {
    std::shared_ptr<ReplayRecorder> recorder(
        new ReplayRecorder(world, std::move(gameVersion), seed, std::move(save)));
    // The callbacks hold only a weak pointer, so they don't keep the recorder alive and do nothing
    // once it is gone.
    std::weak_ptr<ReplayRecorder> weak = recorder;
    auto* input = world.service<input::InputSystem>();
    if (input == nullptr) throw std::logic_error("a replay recorder needs the input system");
    input->SetTap([weak](const input::InputFrame& f) {
        if (auto r = weak.lock()) r->Tap(f);
    });
    if (auto* events = world.service<ui::EventSystem>()) {
        events->SetObserver([weak](const ui::EventSystem::PointerCall& call) {
            // Calls made outside a level are ignored here, so they can't end up in the first frame
            // of the next one.
            if (auto r = weak.lock(); r && r->recording()) r->Observe(call);
        });
    }
    world.AddSystem(recorder);
    return recorder;
}

void ReplayRecorder::SceneUnloading(engine::World& world) {
    // Must come first: the recording still belongs to the scene being left, and its outcome is
    // read from that level's watch.
    Finish();
    next_.reset();
    GeneralScr* general = GeneralScr::Of(world);
    const auto* store = world.service<prefs::PrefStore>();
    if (general == nullptr || store == nullptr || general->isMultiplayer) return;
    Replay r;
    r.gameVersion = gameVersion_;
    r.seed = seed_;
    r.recordedAt = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
    r.players = general->PlayersCount;
    r.heroes.assign(general->SelectedHeroes.begin(), general->SelectedHeroes.end());
    // One hero per player: with one player and two selected heroes only the first is kept, while
    // missing entries become 0.
    r.heroes.resize(static_cast<std::size_t>(r.players));
    r.frameRate = world.clock().targetFrameRate();
    if (const auto* hud = world.service<LevelHudChoice>()) r.hudShown = hud->shown;
    // Taken at the same point where ReplayPlayer::SceneUnloading restores it, so draws made while
    // the scene loads repeat too.
    r.random = world.random().state();
    r.progress = ReadProgress(*store);
    next_ = std::move(r);
}

void ReplayRecorder::SceneLoaded(engine::World& world) {
    if (!next_ || GameManagerScr::Of(world) == nullptr) return;
    replay_ = std::move(next_);
    // Moving from an optional leaves it engaged, so it has to be emptied explicitly.
    next_.reset();
    replay_->scene = world.activeSceneName();
    replay_->startFrame = world.clock().frameCount();
    replay_->startTime = world.clock().time();
    try {
        watch_.emplace(world, replay_->players);
    } catch (const std::runtime_error& e) {
        spdlog::warn("not recording {}: {}", world.activeSceneName(), e.what());
        // Without a watch there must be no recording: Tap and Finish dereference the watch
        // whenever a replay is set.
        replay_.reset();
        return;
    }
    // Calls that arrived after the previous level's last tap may still be here.
    pointer_.clear();
    savedEnd_ = false;
}

void ReplayRecorder::Observe(const ui::EventSystem::PointerCall& call) {
    using Kind = ui::EventSystem::PointerCall::Kind;
    // Order matters, as playback applies the calls in turn. Past the limit a move may therefore
    // only replace the very last call, and only for the same pointer.
    if (pointer_.size() < Replay::kMaxPointerCalls) {
        pointer_.push_back(call);
    } else if (call.kind == Kind::Move && pointer_.back().kind == Kind::Move && pointer_.back().pointerId == call.pointerId) {
        pointer_.back() = call;  // a drag through a frame that stalled: where it got to
    } else {
        spdlog::warn("replay: more pointer calls in one frame than a replay keeps; one dropped");
    }
}

void ReplayRecorder::Tap(const input::InputFrame& frame) {
    if (!replay_) return;
    const std::int64_t n = replay_->frameCount();
    const engine::Vector2 screen = ui::Screen::SizeOf(world_);
    if (n == 0) {
        // The screen as the level's first frame sees it (the window has joined by then).
        replay_->screenWidth = static_cast<int>(screen.x);
        replay_->screenHeight = static_cast<int>(screen.y);
    }
    // The index of the frame about to be added, so hashes fall on frames 0, 60, 120 and so on,
    // before that frame's input. ReplayPlayer::Write compares at the same point.
    if (n % Replay::kCheckEvery == 0) replay_->checks.push_back({n, HashWorld(world_)});
    // Kept as soon as the level is decided, in case the program does not get to the end.
    // The world as the frame before left it (before the level's first frame its heroes have not begun).
    if (!savedEnd_ && n > 0) watch_->LookAtHeroes();
    if (!savedEnd_ && watch_->Ended()) {
        savedEnd_ = true;
        // A copy, because recording goes on. It lacks the current frame, and Finish later passes
        // the same level to the callback again with all its frames.
        Replay sofar = *replay_;
        LevelOutcome o = watch_->Read();
        sofar.outcome = o;
        save_(sofar);
    }
    ReplayInput in = ToInput(frame);
    // Pointer positions in pixels of the recorded screen, should the window have been resized since.
    const float sx = static_cast<float>(replay_->screenWidth) / screen.x;
    const float sy = static_cast<float>(replay_->screenHeight) / screen.y;
    // Recorded at 1280 wide and now 640, the factor is 2, so x 100 is stored as 200. The player
    // scales the other way for its own screen.
    for (auto& call : pointer_) call.screen = {call.screen.x * sx, call.screen.y * sy};
    in.pointer = std::move(pointer_);
    pointer_.clear();
    replay_->AddFrame(world_.clock().deltaTime(), std::move(in));
}

std::optional<LevelOutcome> ReplayRecorder::Finish(const std::optional<LevelOutcome>& outcome) {
    if (!replay_) return std::nullopt;
    Replay r = std::move(*replay_);
    // Emptied before the callback runs, so a repeated Finish, such as the one at scene unload,
    // returns nullopt and saves nothing twice.
    replay_.reset();
    LevelWatch watch = std::move(*watch_);
    watch_.reset();
    if (outcome) {
        r.outcome = *outcome;
    } else {
        watch.Ended();
        r.outcome = watch.Read();
        if (r.outcome.outcome == "timeout") r.outcome.outcome = "left";  // undecided when the recording stopped
        r.outcome.players = r.players;
    }
    // Scene and seed come from the recording even when the caller supplied the outcome.
    r.outcome.scene = r.scene;
    r.outcome.seed = r.seed;
    save_(r);
    lastKept_ = r.outcome;
    return r.outcome;
}

}  // namespace holdout
