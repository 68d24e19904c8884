#include "app/CrowdBench.h"
#include "app/Game.h"
#include "app/LevelRun.h"
#include "app/LinkRun.h"
#include "app/Options.h"
#include "app/ScreenshotMode.h"
#include "app/WindowMode.h"
#include "platform/engine/DataError.h"
#include "platform/engine/DataFiles.h"
#include "waves/GameManagerScr.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <iostream>

int main(int argc, char** argv) {
    auto parsed = holdout::ParseOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    holdout::Options options = *parsed.options;
    if (options.bench == "crowd") options = holdout::CrowdOptions(options);
    spdlog::set_level(options.headless ? spdlog::level::warn : spdlog::level::info);
    try {
        holdout::Game game(options, engine::DataFiles::ProgramFile(argv[0]));
        game.Start();
        if (options.bench == "crowd") {
            std::cout << holdout::RunCrowd(game, options.zombies, options.frames.value_or(600)).ToLine() << "\n";
            return 0;
        }
        if (!options.screenshot.empty()) return holdout::WriteScreenshot(game);
        if (options.headless && (options.offer || !options.connect.empty())) return holdout::RunLinked(game, options, std::cout);
        if (options.headless && holdout::GameManagerScr::Of(game.world()) != nullptr && !options.frames) {
            std::cout << holdout::PlayLevel(game).ToJson() << "\n";
            return 0;
        }
        if (options.headless) {
            game.RunFrames(options.frames.value_or(600));
            const auto& clock = game.world().clock();
            nlohmann::json out = {{"scene", game.world().activeSceneName()},
                                  {"seed", options.seed},
                                  {"frames", clock.frameCount()},
                                  {"sim_seconds", clock.time()}};
            std::cout << out.dump() << "\n";
            return 0;
        }
        holdout::StartLink(game, options);
        return holdout::RunWindow(game);
    } catch (const engine::DataError& e) {
        std::cerr << "holdout: data error: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "holdout: " << e.what() << "\n";
        return 1;
    }
}
