/*
 * Rebuilds a recorded run as a live game and plays it through. StartReplay lays the recorded
 * options over the caller's, fills the preference store, sets the screen size and installs the
 * player, all before the game starts. PlayReplay then feeds the recorded frame times to the world
 * while a LevelWatch follows the level, and ReplayOutcome joins what the watch saw with the
 * recording's scene, seed and clock.
 */
#include "app/ReplayRun.h"

#include "core/Settings.h"
#include "platform/engine/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <optional>

namespace holdout {

ReplayGame StartReplay(const Options& base, const std::filesystem::path& programPath, Replay replay,
                       const std::function<void(ReplayGame&)>& beforeStart) {
    Options o = base;
    o.scene = replay.scene;
    o.players = replay.players;
    o.heroes = replay.heroes;
    o.seed = replay.seed;
    o.fps = static_cast<float>(replay.frameRate);
    o.hud = replay.hudShown;
    o.width = replay.screenWidth;
    o.height = replay.screenHeight;
    o.autoplay = false;
    o.maxSeconds.reset();
    o.link = "none";
    o.memoryProgress = true;
    ReplayGame run;
    run.game = std::make_unique<Game>(o, programPath);
    engine::World& world = run.game->world();
    // The viewer's settings (sound, language), never changed by what the recorded player chose in them.
    if (auto* settings = world.service<Settings>()) settings->StopSaving();
    world.LoadSceneList();
    const auto& scenes = world.sceneList();
    // Being listed is not enough: the list's first scene is refused too. The empty test must stay
    // first, since front() needs at least one element.
    if (scenes.empty() || scenes.front() == replay.scene ||
        std::find(scenes.begin(), scenes.end(), replay.scene) == scenes.end()) {
        throw std::runtime_error("the replay's level '" + replay.scene + "' is not one of this game's");
    }
    if (auto* store = world.service<prefs::PrefStore>()) {
        for (const auto& p : replay.progress) {
            if (const auto* i = std::get_if<std::int32_t>(&p.value)) {
                store->SetInt(p.key, *i);
            } else {
                store->SetString(p.key, std::get<std::string>(p.value));
            }
        }
    }
    // The recorded pointer positions are pixels of the recorded screen (a window replaces it with its own size).
    if (auto* screen = world.service<ui::Screen>()) screen->setSize(replay.screenWidth, replay.screenHeight);
    // The replay is moved away here, so every read of it belongs above this line. Later code, the
    // beforeStart callback included, reaches it through run.player->replay().
    run.player = ReplayPlayer::Install(world, std::move(replay));
    if (beforeStart) beforeStart(run);
    run.game->Start();
    // From here on every frame lasts as long as the recorded one.
    world.clock().setFixedDeltaTime(0);
    return run;
}

LevelOutcome ReplayOutcome(const ReplayPlayer& player, const LevelWatch& watch) {
    const Replay& r = player.replay();
    LevelOutcome out = watch.Read();
    // Undecided reads as the recording said: out of time (headless) or left.
    if (out.outcome == "timeout") out.outcome = r.outcome.outcome == "left" ? "left" : "timeout";
    out.scene = r.scene;
    out.players = r.players;
    out.seed = r.seed;
    // Frames and seconds come from the recording, not from this world's clock, so they can be
    // compared with the recorded outcome.
    out.frames = player.recordedFrames();
    out.simSeconds = player.recordedTime();
    return out;
}

LevelOutcome PlayReplay(ReplayGame& run) {
    engine::World& world = run.game->world();
    ReplayPlayer& player = *run.player;
    LevelWatch watch(world, player.replay().players);
    std::optional<LevelOutcome> left;
    player.OnLeaving([&] {
        // Only the first leaving counts; a later one must not overwrite the outcome already taken.
        if (!left) left = ReplayOutcome(player, watch);
    });
    while (!player.done() && !world.quitRequested()) {
        world.Frame(player.nextFrameTime());
        watch.LookAtHeroes();
        // The result is dropped on purpose of the loop's condition: an ended level does not stop
        // playback, only the last recorded frame or a quit does.
        watch.Ended();
    }
    // The callback refers to this function's locals, so it is detached before they go out of
    // scope.
    player.OnLeaving(nullptr);
    // A divergence outranks any outcome, even one already captured on leaving.
    if (auto at = player.divergedAt()) throw ReplayDiverged(*at);
    return left ? *left : ReplayOutcome(player, watch);
}

}  // namespace holdout
