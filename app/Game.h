#pragma once

#include "app/Options.h"
#include "platform/engine/World.h"

#include <memory>
#include <string>

namespace holdout {

class GeneralScr;

/// The assembled game: a world with every service the components expect, its data found
/// beside the program, its saved progress in the data folder.
class Game {
public:
    Game(const Options& options, const std::filesystem::path& programPath);

    engine::World& world() { return *world_; }
    const Options& options() const { return options_; }

    /// Loads the first scene (or the one the options name). Throws engine::DataError.
    void Start();
    /// Runs frames with the fixed frame time until `frames` have run or the game quits.
    void RunFrames(int frames);

private:
    void InstallServices();
    /// The two-device link the options ask for: the local network, or none.
    void InstallLink();
    /// Passes through the level-selection scene to set the level index of `scene`.
    void SelectLevel(GeneralScr& general, const std::string& scene);

    Options options_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace holdout
