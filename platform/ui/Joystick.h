#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/input/ValueSource.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ui {

/// An on-screen stick: a press on it takes that pointer, and the drag from the centre of its rectangle, divided by
/// its radius and clamped to length 1, is its value (−1 … 1 on each axis), fed to the input system's virtual axes
/// "Horizontal" + playerNumber and "Vertical" + playerNumber (or the axes it names). Letting go, or the stick being
/// hidden, returns it to 0. Each stick holds one pointer, so two thumbs drive two sticks.
class Joystick : public PointerTarget {
public:
    std::int32_t playerNumber = 1;
    /// Override the axis names when not empty.
    std::string horizontalAxis;
    std::string verticalAxis;
    /// In the stick's own units; 0 means half the width of its rectangle.
    float radius = 0;
    /// The knob, anchored at the stick's centre: it follows the value.
    engine::Ref<RectTransform> handle;

    std::string horizontalAxisName() const;
    std::string verticalAxisName() const;
    engine::Vector2 value() const { return value_; }
    bool held() const { return pointer_.has_value(); }
    float effectiveRadius() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    static void Register(engine::Registry& r);

private:
    void Follow(const PointerEvent& e);
    void Set(engine::Vector2 v);
    void Connect();

    std::optional<int> pointer_;
    engine::Vector2 value_;
    std::shared_ptr<input::ValueSource> source_ = std::make_shared<input::ValueSource>();
};

}  // namespace ui
