#pragma once

#include "tools/artgen/HumanoidRig.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

/// Outlines of body parts shared by heroes and zombies, in the space of the bone that carries them (facing +x).
class BodyParts {
public:
    /// A head of radius r seen from the side, its chin at y = 0 of the head bone, with a nose of the given size.
    static Polygon Head(float r, float nose = 0.2f, float stretch = 1);
    /// A shoe or boot on the foot bone: heel behind the ankle, sole on the ground.
    static Polygon Boot(const HumanoidRig::Proportions& body, float width);
    /// A bare, clawed foot.
    static Polygon BareFoot(const HumanoidRig::Proportions& body, float width);
    /// A clawed hand around the hand bone's origin.
    static Polygon Claw(float size);
    /// A dome over (cx, cy) with a flat rim reaching front and back past it: helmets and caps.
    static Polygon Dome(float cx, float cy, float radius, float front, float back, float drop);
    static Polygon Cross(float cx, float cy, float size);
    /// The torso from the hip up: depth is the front-to-back width, lean pushes the shoulders forward, belly
    /// rounds the front.
    static Polygon Torso(float depth, float height, float lean = 0, float belly = 0);
};

}  // namespace artgen
