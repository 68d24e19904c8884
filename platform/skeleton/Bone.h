#pragma once

#include "platform/skeleton/BoneData.h"
#include "platform/skeleton/Point.h"

namespace skeleton {

/// A bone of a posed skeleton: its local transform (what animations set) and the world transform derived from it.
struct Bone {
    int parent = -1;
    float x = 0, y = 0;
    /// Degrees, anticlockwise.
    float rotation = 0;
    float scaleX = 1, scaleY = 1;

    /// World transform in skeleton space: world point = (a·x + b·y + worldX, c·x + d·y + worldY).
    float a = 1, b = 0, c = 0, d = 1;
    float worldX = 0, worldY = 0;

    void SetToSetupPose(const BoneData& setup);
    /// Derives the world transform from the local one and the parent's world transform (null for a root).
    /// flipX mirrors a root about the skeleton's x origin; children inherit the mirror.
    void UpdateWorld(const Bone* parentBone, bool flipX);
    /// A point of the bone's space in skeleton space.
    Point ToWorld(Point local) const { return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY}; }
};

}  // namespace skeleton
