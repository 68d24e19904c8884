/*
 * Resets a bone's local transform from setup data and composes it with its parent's world
 * transform, which must already be up to date.
 */
#include "platform/skeleton/Bone.h"

#include <cmath>
#include <numbers>

namespace skeleton {

void Bone::SetToSetupPose(const BoneData& setup) {
    x = setup.x;
    y = setup.y;
    rotation = setup.rotation;
    scaleX = setup.scaleX;
    scaleY = setup.scaleY;
}

void Bone::UpdateWorld(const Bone* parentBone, bool flipX) {
    const float radians = rotation * (std::numbers::pi_v<float> / 180.0f);
    const float cosine = std::cos(radians), sine = std::sin(radians);
    // Scale applies before rotation: at 90 degrees with scaleX 2, local (1, 0) lands on about (0,
    // 2).
    const float la = cosine * scaleX, lb = -sine * scaleY;
    const float lc = sine * scaleX, ld = cosine * scaleY;
    if (parentBone == nullptr) {
        // Only a root applies the flip; children get it through the parent's matrix.
        const float fx = flipX ? -1.0f : 1.0f;
        a = fx * la;
        b = fx * lb;
        c = lc;
        d = ld;
        worldX = fx * x;
        worldY = y;
        return;
    }
    const Bone& p = *parentBone;
    a = p.a * la + p.b * lc;
    b = p.a * lb + p.b * ld;
    c = p.c * la + p.d * lc;
    d = p.c * lb + p.d * ld;
    worldX = p.a * x + p.b * y + p.worldX;
    worldY = p.c * x + p.d * y + p.worldY;
}

}  // namespace skeleton
