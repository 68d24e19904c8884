#pragma once

#include "platform/skeleton/SkeletonData.h"

#include <memory>
#include <set>
#include <string>

namespace engine {
class DataFiles;
class World;
}  // namespace engine

namespace skeleton {

/// Skeleton data by name, read from the data's "skeletons/<name>.json" (format: SkeletonDataLoader).
class SkeletonLibrary {
public:
    /// The files must outlive the library.
    explicit SkeletonLibrary(const engine::DataFiles& files) : files_(files) {}

    /// The data of that name, freshly read; nullptr when the file is missing or wrong. What is wrong is logged
    /// once per name.
    std::shared_ptr<const SkeletonData> Load(const std::string& name) const;

private:
    void Report(const std::string& name, const std::string& what) const;

    const engine::DataFiles& files_;
    mutable std::set<std::string> reported_;
};

/// Makes world.assets() serve skeleton data from world.files(), each name read once. Install it before putting
/// skeleton data into the assets by hand: installing replaces what the assets hold of that kind.
void InstallSkeletonAssets(engine::World& world);

}  // namespace skeleton
