/*
 * Reads the command line and runs the one mode it selects. Describing or playing a replay file
 * returns before the ordinary game is built; all other modes share one Game, with a recorder
 * attached before it starts when the run is to be kept. Benchmark, screenshot, linked, headless
 * level and fixed-frame runs each return in turn, which leaves the windowed game as the last case.
 * Results go to standard output, refusals and failures to standard error with exit code 1.
 */
#ifdef __EMSCRIPTEN__
#include "app/BrowserSaves.h"
#endif
#include "app/CrowdBench.h"
#include "app/Game.h"
#include "app/GameVersion.h"
#include "app/LevelRun.h"
#include "app/LinkRun.h"
#include "app/Options.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayRun.h"
#include "app/ReplayShelf.h"
#include "app/ScreenshotMode.h"
#include "app/ShelfLibrary.h"
#include "app/WindowMode.h"
#include "platform/engine/DataError.h"
#include "platform/engine/DataFiles.h"
#include "waves/GameManagerScr.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <iostream>

namespace {

/// The data folder's replays; the browser's copies every change to its storage.
holdout::ReplayShelf Shelf(const holdout::Options& options) {
#ifdef __EMSCRIPTEN__
    return holdout::ReplayShelf(options.dataDir / "replays", std::make_shared<holdout::BrowserPrefFileWriter>());
#else
    return holdout::ReplayShelf(options.dataDir / "replays");
#endif
}

/// Where the levels played are kept: the given file, or the data folder's shelf of replays.
holdout::ReplayRecorder::Save SaveTo(const holdout::Options& options) {
    // Both callbacks own what they capture by value, because the recorder calls them after this
    // function has returned. A failed write is logged and does not stop the game.
    if (!options.record.empty()) {
        return [file = std::filesystem::path(options.record)](const holdout::Replay& r) {
            if (const std::string e = holdout::WriteFileAtomically(file, r.Encode()); !e.empty()) {
                spdlog::error("replay not written: {}", e);
            }
        };
    }
    return [shelf = Shelf(options)](const holdout::Replay& r) { shelf.Save(r); };
}

/// --replay-info FILE: what the file holds, or why it is refused.
int DescribeReplayFile(const holdout::Options& options) {
    const holdout::ParsedReplay parsed = holdout::ReadReplayFile(options.replayInfo, holdout::kGameVersion);
    if (!parsed.replay) {
        std::cerr << "holdout: replay refused: " << parsed.error << "\n";
        return 1;
    }
    std::cout << parsed.replay->Describe() << "\n";
    return 0;
}

/// --replay FILE: refused files stop with their reason; a playback that leaves the recorded course stops there.
int PlayReplayFile(const holdout::Options& options, const std::filesystem::path& program) {
    holdout::ParsedReplay parsed = holdout::ReadReplayFile(options.replay, holdout::kGameVersion);
    if (!parsed.replay) {
        std::cerr << "holdout: replay refused: " << parsed.error << "\n";
        return 1;
    }
    std::shared_ptr<holdout::ReplayRecorder> recorder;
    // The callback runs before the game starts, so a new recorder is in place from the first
    // frame. The lambda refers to the local recorder, which stays null unless rerecording was
    // asked.
    holdout::ReplayGame run = holdout::StartReplay(options, program, std::move(*parsed.replay), [&](holdout::ReplayGame& r) {
        if (!options.rerecord) return;
        // Rerecording turns the player's checking off, since this run is meant to give a new
        // recording and not to be held to the old one.
        r.player->setChecking(false);
        // The seed comes from the replay, not from the command line, because StartReplay runs the
        // game with the recorded one.
        recorder = holdout::ReplayRecorder::Install(r.game->world(), holdout::kGameVersion, r.player->replay().seed,
                                                    SaveTo(options));
    });
    // In a window the exit code comes from the viewer's loop; the outcome comparison below applies
    // to headless playback only.
    if (!options.headless) return holdout::RunReplayWindow(run);
    if (recorder) {
        holdout::PlayReplay(run);
        // The new recording's own outcome, on the clock of this run.
        recorder->Finish();
        // Nothing is printed when the recorder kept no level, yet the exit code is still 0.
        if (const auto& kept = recorder->lastKept()) std::cout << kept->ToJson() << "\n";
        return 0;
    }
    // Two checks follow: a hash mismatch arrives as ReplayDiverged, while a playback that stays on
    // course can still fail by its outcome. Either gives exit code 1.
    const holdout::LevelOutcome recorded = run.player->replay().outcome;
    try {
        const holdout::LevelOutcome played = holdout::PlayReplay(run);
        std::cout << played.ToJson() << "\n";
        if (!recorded.Matches(played)) {
            std::cerr << "holdout: the replay ended otherwise than recorded: " << recorded.ToJson() << "\n";
            return 1;
        }
    } catch (const holdout::ReplayDiverged& e) {
        std::cerr << "holdout: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

// The order of the tests is the precedence of the options: with both --replay-info and --replay
// given, the file is only described.
int main(int argc, char** argv) {
    auto parsed = holdout::ParseOptions(argc, argv);
    // No options means that parsing already settled how the program ends, so its exit code is
    // passed on.
    if (!parsed.options) return parsed.exitCode;
    holdout::Options options = *parsed.options;
    if (options.bench == "crowd") options = holdout::CrowdOptions(options);
    // Headless runs log only warnings and worse, which keeps routine messages away from the result
    // they print.
    spdlog::set_level(options.headless ? spdlog::level::warn : spdlog::level::info);
    const std::filesystem::path program = engine::DataFiles::ProgramFile(argv[0]);
    try {
        if (!options.replayInfo.empty()) return DescribeReplayFile(options);
        if (!options.replay.empty()) return PlayReplayFile(options, program);
        auto owned = std::make_unique<holdout::Game>(options, program);
        // The reference stays valid after owned is moved, since moving a unique_ptr does not move
        // the Game it points to.
        holdout::Game& game = *owned;
        // Every level played in the window is kept; a headless run only when asked.
        std::shared_ptr<holdout::ReplayRecorder> recorder;
        // Benchmarks and screenshots are never recorded, even with a record file named. A plain
        // headless run without that file has no recorder either, hence the null checks further
        // down.
        if ((!options.headless || !options.record.empty()) && options.bench.empty() && options.screenshot.empty()) {
            recorder = holdout::ReplayRecorder::Install(game.world(), holdout::kGameVersion, options.seed, SaveTo(options));
        }
        game.Start();
        if (options.bench == "crowd") {
            std::cout << holdout::RunCrowd(game, options.zombies, options.frames.value_or(600)).ToLine() << "\n";
            return 0;
        }
        if (!options.screenshot.empty()) return holdout::WriteScreenshot(game);
        // Tested before the plain headless modes, which would otherwise take a linked run as a
        // local one.
        if (options.headless && (options.offer || !options.connect.empty())) return holdout::RunLinked(game, options, std::cout);
        // Without a frame count, a scene that has a GameManagerScr is played to an outcome. Asking
        // for a number of frames, or lacking that object, falls through to the fixed-length run.
        if (options.headless && holdout::GameManagerScr::Of(game.world()) != nullptr && !options.frames) {
            const holdout::LevelOutcome outcome = holdout::PlayLevel(game);
            if (recorder) recorder->Finish(outcome);
            std::cout << outcome.ToJson() << "\n";
            return 0;
        }
        if (options.headless) {
            game.RunFrames(options.frames.value_or(600));
            if (recorder) recorder->Finish();
            const auto& clock = game.world().clock();
            nlohmann::json out = {{"scene", game.world().activeSceneName()},
                                  {"seed", options.seed},
                                  {"frames", clock.frameCount()},
                                  {"sim_seconds", clock.time()}};
            std::cout << out.dump() << "\n";
            return 0;
        }
        // Each headless path has returned by now, so the rest is for the window alone.
        holdout::StartLink(game, options);
        auto library = std::make_shared<holdout::ShelfLibrary>(game.world(), Shelf(options));
        // The menu and the window's loop must share this one object: Play() stores the request in
        // it and TakeRequest() collects it.
        game.world().SetService<holdout::ReplayLibrary>(library);
#ifdef __EMSCRIPTEN__
        // The browser plays on after main() returns: the page takes the game with it.
        holdout::RunInPage(std::move(owned), std::move(library), std::move(recorder), program);
        return 0;
#else
        const int code = holdout::RunWindow(game, library.get(), program);
        // The window can close in the middle of a level, so the recorder is finished here, while
        // the game still exists.
        if (recorder) recorder->Finish();
        return code;
#endif
    } catch (const engine::DataError& e) {
        std::cerr << "holdout: data error: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "holdout: " << e.what() << "\n";
        return 1;
    }
}
