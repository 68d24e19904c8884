#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Rect.h"

namespace engine {
class World;
}

namespace ui {

/// The view of the world: a perspective camera looking along the z axis at the play plane, drawn as the flat
/// picture of that plane. What it shows is the rectangle of the play plane inside its field of view, centred below the
/// camera: frustumHeight = 2 · distance · tan(fieldOfView / 2), frustumWidth = frustumHeight · aspect, with
/// distance = |camera z − planeZ|. Everything is drawn as if it lay on the play plane.
class Camera : public engine::Component {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    /// Width over height of the picture.
    float aspect = 16.0f / 9.0f;
    /// z of the play plane.
    float planeZ = 0;
    engine::Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    static float FrustumHeight(float distance, float fieldOfViewDegrees);
    static float FrustumWidth(float distance, float fieldOfViewDegrees, float aspect);

    float distance() const;
    float frustumHeight() const { return FrustumHeight(distance(), fieldOfView); }
    float frustumWidth() const { return FrustumWidth(distance(), fieldOfView, aspect); }
    /// The part of the play plane in view, in world units.
    Rect ViewRect() const;

    /// A world point (its x and y) in window pixels, origin top-left, y down; the centre of the window when the
    /// view has no size.
    engine::Vector2 WorldToScreen(const engine::Vector3& world, engine::Vector2 screenSize) const;
    /// A window point on the play plane.
    engine::Vector3 ScreenToWorld(engine::Vector2 screen, engine::Vector2 screenSize) const;

    /// The camera the world is drawn with: the first active one tagged "MainCamera", else the first active one,
    /// in creation order; nullptr when there is none.
    static Camera* Main(const engine::World& world);

    static void Register(engine::Registry& r);
};

}  // namespace ui
