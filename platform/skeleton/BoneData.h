#pragma once

#include <string>

namespace skeleton {

/// A bone of the setup pose. Its transform is relative to its parent bone.
struct BoneData {
    std::string name;
    /// Index of the parent bone in the skeleton's bone list, -1 for a root; always lower than the bone's own index.
    int parent = -1;
    float x = 0, y = 0;
    /// Degrees, anticlockwise.
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    /// Length along the bone's own x axis; informative, nothing is drawn from it.
    float length = 0;
};

}  // namespace skeleton
