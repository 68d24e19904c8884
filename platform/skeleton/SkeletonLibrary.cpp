/*
 * Turns a name into skeleton data by reading and parsing its JSON file, and offers this to the
 * world's assets as a provider. Missing files and loader errors are logged and become nullptr.
 */
#include "platform/skeleton/SkeletonLibrary.h"

#include "platform/engine/DataFiles.h"
#include "platform/engine/World.h"
#include "platform/skeleton/SkeletonDataError.h"
#include "platform/skeleton/SkeletonDataLoader.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <optional>

namespace skeleton {

std::shared_ptr<const SkeletonData> SkeletonLibrary::Load(const std::string& name) const {
    if (name.empty()) {
        Report(name, "no name given");
        return nullptr;
    }
    const std::string file = "skeletons/" + name + ".json";
    const std::optional<std::string> text = files_.Read(file);
    if (!text) {
        Report(name, "no file " + file);
        return nullptr;
    }
    try {
        auto data = std::make_shared<SkeletonData>(SkeletonDataLoader::FromText(*text, file));
        // Forgetting the name after a success lets a later failure of it be logged again.
        reported_.erase(name);
        return data;
    } catch (const SkeletonDataError& e) {
        Report(name, e.what());
    } catch (const std::exception& e) {
        // The file is prefixed here because, unlike a SkeletonDataError, other exceptions need not
        // name it.
        Report(name, file + ": " + e.what());
    }
    return nullptr;
}

void SkeletonLibrary::Report(const std::string& name, const std::string& what) const {
    // insert reports true only for a name not yet in the set, which silences repeats.
    if (reported_.insert(name).second) spdlog::error("skeleton data '{}' cannot be loaded: {}", name, what);
}

void InstallSkeletonAssets(engine::World& world) {
    // The world owns both the files and the assets, and the assets go first: the library's reference holds.
    auto library = std::make_shared<const SkeletonLibrary>(world.files());
    world.assets().SetProvider<SkeletonData>([library](const std::string& name) { return library->Load(name); });
}

}  // namespace skeleton
