#pragma once

#include "app/Game.h"
#include "app/Options.h"
#include "fuzz/FuzzCheck.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace holdout::fuzz {

/// The whole game, headless, with its shipped and generated data and every component kind, made once
/// per run: building it for each input would leave no time for the inputs. Saved progress goes to a
/// folder of the run's own.
inline engine::World& GameWorld() {
    static const std::unique_ptr<Game> game = [&] {
        std::string folder = (std::filesystem::temp_directory_path() / "holdout-fuzz-game-XXXXXX").string();
        Check(::mkdtemp(folder.data()) != nullptr, "cannot make a folder for the saved progress");
        Options options;
        options.headless = true;
        options.link = "none";
        options.dataDir = folder;
        return std::make_unique<Game>(options, std::filesystem::read_symlink("/proc/self/exe"));
    }();
    return game->world();
}

/// Takes every object away, as a scene load would, and flushes the world. What the objects make as
/// they go (a mine's blast, say) goes in the next rounds.
inline void Clear(engine::World& world) {
    for (int round = 0; round < 4 && !world.objects().empty(); ++round) {
        for (engine::GameObject* o : world.objects()) world.Destroy(o);
        world.Frame();
    }
}

}  // namespace holdout::fuzz
