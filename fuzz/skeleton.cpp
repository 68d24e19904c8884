// Skeleton files: text is either refused with the file named or loaded as data that can be posed
// and played — every skin put on, every animation played, the mesh rebuilt as it goes.
#include "fuzz/FuzzCheck.h"
#include "platform/skeleton/SkeletonDataError.h"
#include "platform/skeleton/SkeletonDataLoader.h"
#include "platform/skeleton/SkeletonInstance.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

using holdout::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<const skeleton::SkeletonData> loaded;
    try {
        loaded = std::make_shared<skeleton::SkeletonData>(skeleton::SkeletonDataLoader::FromText(text, "fuzz.json"));
    } catch (const skeleton::SkeletonDataError& e) {
        Check(e.file() == "fuzz.json", "a refused skeleton does not name its file");
        return 0;
    }
    skeleton::SkeletonInstance instance(loaded);
    for (const auto& skin : loaded->skins) {
        Check(instance.SetSkin(skin.name), "a skin of the data cannot be put on");
        instance.RebuildMesh();
    }
    for (const auto& animation : loaded->animations) {
        Check(instance.SetAnimation(0, animation.name, true) != nullptr, "an animation of the data cannot be set");
        Check(instance.CurrentName(0) == animation.name, "the animation set is not the one playing");
        for (int step = 0; step < 3; ++step) {
            instance.Advance(0.21f);
            instance.RebuildMesh();
        }
    }
    return 0;
}
