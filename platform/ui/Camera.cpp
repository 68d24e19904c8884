/*
 * Shows a perspective camera as a flat rectangle of the play plane and converts points between
 * that rectangle and window pixels. The distance to the plane and the field of view give the
 * rectangle's size, ViewRect centres it on the camera's x and y, and both conversions start from
 * ViewRect. No result is kept between calls, so a change to the camera's fields shows in the next
 * one.
 */
#include "platform/ui/Camera.h"

#include "platform/engine/World.h"

#include <cmath>

namespace ui {

void Camera::Register(engine::Registry& r) {
    r.Add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("aspect", &Camera::aspect)
        .field("planeZ", &Camera::planeZ)
        .field("backgroundColor", &Camera::backgroundColor);
}

float Camera::FrustumHeight(float distance, float fieldOfViewDegrees) {
    // The last factor is pi / 180, since tan takes radians. Distance 10 and 60 degrees give 2 · 10
    // · tan(30°), about 11.55.
    return std::fabs(2.0f * distance * std::tan(fieldOfViewDegrees * 0.5f * 0.017453292f));
}

float Camera::FrustumWidth(float distance, float fieldOfViewDegrees, float aspect) {
    return std::fabs(FrustumHeight(distance, fieldOfViewDegrees) * aspect);
}

float Camera::distance() const { return std::fabs(transform().position().z - planeZ); }

Rect Camera::ViewRect() const {
    const engine::Vector3 p = transform().position();
    const engine::Vector2 half{frustumWidth() * 0.5f, frustumHeight() * 0.5f};
    return {engine::Vector2{p.x, p.y} - half, engine::Vector2{p.x, p.y} + half};
}

engine::Vector2 Camera::WorldToScreen(const engine::Vector3& world, engine::Vector2 screenSize) const {
    const Rect view = ViewRect();
    // Negated so that a NaN size is caught too, before the divisions.
    if (!(view.width() > 0 && view.height() > 0)) return screenSize * 0.5f;
    // The view's top edge becomes pixel row 0, which turns y over.
    return {(world.x - view.min.x) / view.width() * screenSize.x, (view.max.y - world.y) / view.height() * screenSize.y};
}

engine::Vector3 Camera::ScreenToWorld(engine::Vector2 screen, engine::Vector2 screenSize) const {
    const Rect view = ViewRect();
    if (!(screenSize.x > 0 && screenSize.y > 0)) return {view.center().x, view.center().y, planeZ};
    return {view.min.x + screen.x / screenSize.x * view.width(), view.max.y - screen.y / screenSize.y * view.height(),
            planeZ};
}

Camera* Camera::Main(const engine::World& world) {
    Camera* first = nullptr;
    for (engine::GameObject* o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        Camera* c = o->GetComponent<Camera>();
        if (c == nullptr || !c->enabled()) continue;
        if (o->CompareTag("MainCamera")) return c;
        if (first == nullptr) first = c;
    }
    return first;
}

}  // namespace ui
