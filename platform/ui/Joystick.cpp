/*
 * Turns the pointer events of one press into two axis values. The first press claims the stick by
 * storing its pointer id, and drags and releases count only when their id matches it. Every change
 * of value passes through Set, which keeps the stored value, the input source and the knob in
 * step.
 */
#include "platform/ui/Joystick.h"

#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"

#include <cmath>

namespace ui {

void Joystick::Register(engine::Registry& r) {
    r.Add<Joystick>("Joystick")
        .field("playerNumber", &Joystick::playerNumber)
        .field("horizontalAxis", &Joystick::horizontalAxis)
        .field("verticalAxis", &Joystick::verticalAxis)
        .field("radius", &Joystick::radius)
        .field("handle", &Joystick::handle);
}

std::string Joystick::horizontalAxisName() const {
    return horizontalAxis.empty() ? "Horizontal" + std::to_string(playerNumber) : horizontalAxis;
}

std::string Joystick::verticalAxisName() const {
    return verticalAxis.empty() ? "Vertical" + std::to_string(playerNumber) : verticalAxis;
}

float Joystick::effectiveRadius() const {
    if (radius > 0) return radius;
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    return rt != nullptr ? rt->rect().width() * 0.5f : 0.0f;
}

// Called on enable and again when a press is taken, so a stick enabled before the world had an
// input system still gets connected.
void Joystick::Connect() {
    if (auto* inputs = world().service<input::InputSystem>()) inputs->AddSource(source_);
}

void Joystick::OnEnable() { Connect(); }

void Joystick::OnDisable() {
    pointer_.reset();
    // The source object outlives the disable and is added again on enable, so its axes are zeroed
    // here rather than keeping the last tilt.
    Set({});
    if (auto* inputs = world().service<input::InputSystem>()) inputs->RemoveSource(source_.get());
}

void Joystick::OnPointerDown(const PointerEvent& e) {
    if (pointer_) return;  // held by another finger
    Connect();
    pointer_ = e.pointerId;
    Follow(e);
}

void Joystick::OnDrag(const PointerEvent& e) {
    // An empty pointer_ equals no id, so drags arriving after a disable are ignored.
    if (pointer_ == e.pointerId) Follow(e);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
    if (pointer_ != e.pointerId) return;
    pointer_.reset();
    Set({});
}

void Joystick::Follow(const PointerEvent& e) {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    const float r = effectiveRadius();
    if (rt == nullptr || !(r > 0)) return;
    auto local = rt->CanvasToLocal(e.canvasPosition);
    if (!local) return;
    // With r 50, a point 30 right and 40 up of the centre gives (0.6, 0.8); one 100 to the right
    // gives length 2 and is cut to (1, 0).
    engine::Vector2 v = (*local - rt->rect().center()) / r;
    if (v.magnitude() > 1) v = v.normalized();
    Set(v);
}

void Joystick::Set(engine::Vector2 v) {
    value_ = v;
    source_->SetAxis(horizontalAxisName(), v.x);
    source_->SetAxis(verticalAxisName(), v.y);
    if (RectTransform* knob = handle.get()) knob->setAnchoredPosition(v * effectiveRadius());
}

}  // namespace ui
