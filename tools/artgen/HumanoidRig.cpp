/*
 * Lays out a side-view skeleton and works out joint rotations for it, by triangle geometry for the
 * arms and sine waves for the legs. Reach reads setup transforms from the figure, so AddBones has
 * to fill it first. Rotations come back in degrees as offsets from that setup, and Gait sets the
 * hip height only once both legs are posed.
 */
#include "tools/artgen/HumanoidRig.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegrees = 180.0f / kPi;

// Part 0 leaves the number off: ("arm", 'F', 1) gives "armF1", while ("hand", 'F', 0) gives
// "handF".
std::string Name(const char* stem, char side, int part) {
    return std::string(stem) + side + (part > 0 ? std::to_string(part) : std::string());
}

}  // namespace

void HumanoidRig::AddBones(FigureBuilder& f) const {
    f.Bone("root", "", 0, 0);
    f.Bone("hip", "root", 0, p_.hipHeight());
    f.Bone("torso", "hip", 0, 0, 0, p_.torso);
    f.Bone("head", "torso", p_.shoulderX, p_.torso + p_.neck, 0, p_.headRadius * 2);
    for (char side : {'B', 'F'}) {
        const float back = side == 'B' ? -1.5f : 0.0f;
        f.Bone(Name("arm", side, 1), "torso", p_.shoulderX + back, p_.shoulderY, -90, p_.upperArm);
        f.Bone(Name("arm", side, 2), Name("arm", side, 1), p_.upperArm, 0, 0, p_.forearm);
        f.Bone(Name("hand", side, 0), Name("arm", side, 2), p_.forearm, 0, 0, 5);
    }
    for (char side : {'B', 'F'}) {
        const float x = side == 'B' ? -p_.legSpread : p_.legSpread;
        // The foot's +90 below undoes this -90, so the sole lies level in the setup pose.
        f.Bone(Name("leg", side, 1), "hip", x, 0, -90, p_.thigh);
        f.Bone(Name("leg", side, 2), Name("leg", side, 1), p_.thigh, 0, 0, p_.shin);
        f.Bone(Name("foot", side, 0), Name("leg", side, 2), p_.shin, 0, 90, p_.foot);
    }
}

Pose HumanoidRig::Reach(const FigureBuilder& figure, char side, skeleton::Point target, float handAngle) const {
    const std::string upper = Name("arm", side, 1), lower = Name("arm", side, 2), hand = Name("hand", side, 0);
    const skeleton::Point shoulder = figure.SetupPosition(upper);
    const float l1 = p_.upperArm, l2 = p_.forearm;
    const float dx = target.x - shoulder.x, dy = target.y - shoulder.y;
    // Keeps the triangle solvable: with arm lengths 20 and 19, reach stays within 1.5 to 38.95, so
    // a target right on the shoulder cannot cause a division by zero.
    const float reach = std::clamp(std::hypot(dx, dy), std::abs(l1 - l2) + 0.5f, l1 + l2 - 0.05f);
    const float towards = std::atan2(dy, dx);
    const float atShoulder = std::acos(std::clamp((l1 * l1 + reach * reach - l2 * l2) / (2 * l1 * reach), -1.0f, 1.0f));
    const float atElbow = std::acos(std::clamp((l1 * l1 + l2 * l2 - reach * reach) / (2 * l1 * l2), -1.0f, 1.0f));
    const float upperAngle = (towards - atShoulder) * kDegrees;
    // A straight elbow has an inner angle of 180 degrees and needs no turn; at a reach of about
    // 27.6 it is 90, so the forearm turns 90.
    const float lowerAngle = (kPi - atElbow) * kDegrees;
    Pose pose;
    pose.Rotate(upper, upperAngle - figure.SetupRotation(upper));
    pose.Rotate(lower, lowerAngle);
    pose.Rotate(hand, handAngle - upperAngle - lowerAngle);
    return pose;
}

Pose HumanoidRig::Leg(char side, float swing, float knee, float footTilt) {
    Pose pose;
    pose.Rotate(Name("leg", side, 1), swing);
    pose.Rotate(Name("leg", side, 2), -knee);
    // Swing 20 with knee 30 leaves the shin at -10, so the foot turns back by 10 before the tilt
    // is added.
    pose.Rotate(Name("foot", side, 0), -(swing - knee) + footTilt);
    return pose;
}

float HumanoidRig::GroundOffset(const Pose& pose) const {
    float lowest = 0;
    for (char side : {'F', 'B'}) {
        const float thigh = pose.RotationOf(Name("leg", side, 1)) / kDegrees;
        const float shin = thigh + pose.RotationOf(Name("leg", side, 2)) / kDegrees;
        lowest = std::max(lowest, p_.thigh * std::cos(thigh) + p_.shin * std::cos(shin));
    }
    // The leg reaching lower decides. Two straight legs swung 20 degrees reach 50 * cos 20, about
    // 47, which gives -3.
    return lowest - (p_.thigh + p_.shin);
}

Pose HumanoidRig::Gait(float phase, float stride, float lift, float bob, float kneeBase) const {
    Pose pose;
    for (char side : {'F', 'B'}) {
        const float phi = 2 * kPi * (phase + (side == 'B' ? 0.5f : 0.0f));
        const float swing = stride * std::sin(phi);
        // The leg swings forwards while cos > 0: that is when the knee lifts the foot clear of the ground.
        const float knee = kneeBase + lift * std::max(0.0f, std::cos(phi));
        // A foot behind the body pushes off on its toes.
        const float tilt = std::sin(phi) < -0.3f ? -12.0f * (-std::sin(phi) - 0.3f) : 0.0f;
        pose.Merge(Leg(side, swing, knee, tilt));
    }
    // GroundOffset reads the leg rotations, so both legs must be merged by now. The cosine runs
    // twice per cycle: full bob as the legs pass (phase 0 and 0.5), none at full stride (0.25).
    pose.Move("hip", 0, GroundOffset(pose) + bob * (0.5f + 0.5f * std::cos(4 * kPi * phase)));
    return pose;
}

}  // namespace artgen
