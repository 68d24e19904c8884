// Scene files with the whole component table: text is either refused as a data error, leaving the
// running scene exactly as it was, or loaded as the active scene.
#include "fuzz/FuzzGame.h"
#include "platform/engine/DataError.h"
#include "platform/engine/World.h"

#include <cstdint>
#include <string>

using holdout::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::World& world = holdout::fuzz::GameWorld();
    world.files().Put("scenes/FuzzRunning.json", R"({"objects": [{"name": "Running", "position": [1, 2]}]})");
    world.LoadSceneNow("FuzzRunning");
    const auto before = world.objects();

    world.files().Put("scenes/Fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    try {
        world.LoadSceneNow("Fuzz");
    } catch (const engine::DataError&) {
        Check(world.activeSceneName() == "FuzzRunning" && world.objects() == before,
              "a refused scene changed the running one");
        Check(world.Find("Running") != nullptr, "a refused scene took the running one's objects");
        return 0;
    }
    Check(world.activeSceneName() == "Fuzz", "a loaded scene is not the active one");
    Check(world.Find("Running") == nullptr, "a loaded scene kept the old one's objects");
    holdout::fuzz::Clear(world);
    return 0;
}
