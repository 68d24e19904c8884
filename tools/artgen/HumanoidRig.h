#pragma once

#include "tools/artgen/FigureBuilder.h"
#include "tools/artgen/Pose.h"

#include <string>

namespace artgen {

/// The bone layout every person and zombie of the game shares, seen from the side and facing +x:
///
///   root (on the ground) ─ hip ─┬─ torso ─┬─ head
///                               │         ├─ armB1 ─ armB2 ─ handB   (far arm)
///                               │         └─ armF1 ─ armF2 ─ handF   (near arm)
///                               ├─ legB1 ─ legB2 ─ footB             (far leg)
///                               └─ legF1 ─ legF2 ─ footF             (near leg)
///
/// Limb bones point along their own +x; arms and legs hang straight down in the setup pose. The torso and head
/// are unrotated, drawn upwards in their own space. The class also solves where the limbs go for a wanted hand
/// position and builds the leg poses of walking and running.
class HumanoidRig {
public:
    struct Proportions {
        float thigh = 26, shin = 24, ankle = 5, foot = 13;
        float torso = 38, neck = 4, headRadius = 12;
        float upperArm = 20, forearm = 19;
        /// Shoulder joint in torso space.
        float shoulderX = 2, shoulderY = 34;
        /// Hip joints sit this far in front of (near leg) and behind (far leg) the hip bone.
        float legSpread = 2;
        float hipHeight() const { return thigh + shin + ankle; }
    };

    explicit HumanoidRig(Proportions p) : p_(p) {}
    const Proportions& proportions() const { return p_; }

    /// Adds the bones above to figure.
    void AddBones(FigureBuilder& figure) const;

    /// Offsets that put the hand of arm side ("F" near, "B" far) on target, a point in torso space, with the hand
    /// turned to handAngle degrees (torso space). The elbow bends downwards; an unreachable target gets the arm
    /// stretched towards it.
    Pose Reach(const FigureBuilder& figure, char side, skeleton::Point target, float handAngle) const;
    /// Offsets of one leg: thigh swing forwards (degrees), knee bend backwards and foot tilt relative to flat.
    static Pose Leg(char side, float swing, float knee, float footTilt = 0);

    /// Leg and hip offsets of a gait at phase (0..1 of a cycle): stride is the thigh swing amplitude in degrees,
    /// lift the extra knee bend of the swinging leg, bob how far the hip rises between steps. The hip drops so that
    /// the lower ankle stays at its standing height: feet meet the ground instead of floating.
    Pose Gait(float phase, float stride, float lift, float bob, float kneeBase = 6) const;
    /// How far the hip must drop (a negative offset) for legs bent as pose has them to reach the ground.
    float GroundOffset(const Pose& pose) const;

private:
    Proportions p_;
};

}  // namespace artgen
