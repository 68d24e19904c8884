/*
 * Turns a few body measurements into closed outlines for parts that more than one kind of figure
 * can wear. The functions share no state and don't call one another. Each returns a fresh point
 * list, running anticlockwise, in the coordinates of the bone that will carry it, so the caller
 * can attach it without moving it. Edges that meet a neighbouring part run a few units past the
 * joint, which hides the gap when the joint bends.
 */
#include "tools/artgen/BodyParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

Polygon BodyParts::Head(float r, float nose, float stretch) {
    Polygon p;
    constexpr int kCorners = 24;
    for (int i = 0; i < kCorners; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kCorners;
        // std::remainder wraps the difference into -pi..pi, so corners on both sides of angle 0
        // measure their true distance from the nose. The bump fades to nothing 0.3 rad away; with
        // corners 0.26 rad apart just two of them move.
        const float fromNose = std::abs(std::remainder(a - (-0.22f), 2 * kPi));
        const float bump = 1 + nose * std::max(0.0f, 1 - fromNose / 0.3f);
        // The centre height cancels the radius at the lowest corner, so the chin lands at y = -1
        // for whatever r and stretch are given.
        p.push_back({1 + r * 0.92f * bump * std::cos(a), r * stretch - 1 + r * stretch * bump * std::sin(a)});
    }
    return p;
}

Polygon BodyParts::Boot(const HumanoidRig::Proportions& b, float width) {
    // The foot bone starts at the ankle, so the ground lies b.ankle below its origin.
    const float sole = -b.ankle;
    return {{-width * 0.5f, sole}, {b.foot, sole}, {b.foot, sole + 3.5f}, {b.foot - 4, sole + 5.5f},
            {width * 0.45f, 2}, {-width * 0.5f, 2}};
}

Polygon BodyParts::BareFoot(const HumanoidRig::Proportions& b, float width) {
    const float sole = -b.ankle;
    const float toe = b.foot;
    // The two points at sole - 0.8 dig the claws slightly below the ground line.
    return {{-width * 0.45f, sole}, {toe * 0.6f, sole}, {toe * 0.75f, sole - 0.8f}, {toe * 0.85f, sole},
            {toe, sole - 0.8f},     {toe, sole + 2.5f}, {toe * 0.55f, sole + 4}, {width * 0.4f, 2},
            {-width * 0.45f, 2}};
}

Polygon BodyParts::Claw(float s) {
    return {{-s * 0.6f, -s * 0.5f}, {s * 0.5f, -s * 0.6f}, {s * 1.5f, -s * 0.9f}, {s * 0.9f, -s * 0.2f},
            {s * 1.6f, 0},          {s * 0.9f, s * 0.25f}, {s * 1.4f, s * 0.8f}, {s * 0.4f, s * 0.6f},
            {-s * 0.6f, s * 0.5f}};
}

Polygon BodyParts::Dome(float cx, float cy, float radius, float front, float back, float drop) {
    Polygon p;
    for (int i = 0; i <= 12; ++i) {
        const float a = kPi * static_cast<float>(i) / 12.0f;
        p.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    p.push_back({cx - radius - back, cy - drop});
    p.push_back({cx + radius + front, cy - drop});
    // Ending at 0.3 of the drop gives the front rim a thickness instead of a sharp edge.
    p.push_back({cx + radius + front, cy - drop * 0.3f});
    return p;
}

Polygon BodyParts::Cross(float cx, float cy, float size) {
    // The bars are a third of the size wide: size 9 gives a = 4.5 and t = 1.5, so bars 3 wide.
    const float a = size / 2, t = size / 6;
    return {{cx - t, cy - a}, {cx + t, cy - a}, {cx + t, cy - t}, {cx + a, cy - t}, {cx + a, cy + t},
            {cx + t, cy + t}, {cx + t, cy + a}, {cx - t, cy + a}, {cx - t, cy + t}, {cx - a, cy + t},
            {cx - a, cy - t}, {cx - t, cy - t}};
}

Polygon BodyParts::Torso(float d, float top, float lean, float belly) {
    Polygon p = {{-d / 2, -3}, {d / 2, -3}};
    // The front bulges by belly at a third of the height.
    for (int i = 1; i <= 4; ++i) {
        const float t = static_cast<float>(i) / 5.0f;
        // The factor 1.4 puts the peak at t = 0.36, and the clamp stops the sine from turning
        // negative: at t = 0.8 it would pass pi, and the chest would cave in.
        const float bulge = belly * std::sin(kPi * std::min(1.0f, t * 1.4f));
        p.push_back({d / 2 + 1.5f + bulge + lean * t, top * 0.9f * t});
    }
    p.push_back({d / 2 + lean, top - 1});
    p.push_back({d / 2 - 3 + lean, top + 3});
    p.push_back({-d / 2 + 2 + lean, top + 3});
    p.push_back({-d / 2 - 1 + lean * 0.8f, top - 4});
    p.push_back({-d / 2 - 1.5f, top * 0.5f});
    return p;
}

}  // namespace artgen
