#pragma once

#include "platform/engine/Color.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/UiEvent.h"

#include <vector>

namespace ui {

/// A pressable element. A press and a release over it make a click, which runs its click handlers when it is
/// `interactable` (clickable); the pointer-down and pointer-up handlers run for every press and release whether
/// it is clickable or not (press feedback checks that itself). Handlers come from the data (`onClick`,
/// `onPointerDown`, `onPointerUp`: calls by name) and from code (the UiEvent members); the data's run first.
/// While pressed, or while not clickable, the Image on the same object is tinted.
class Button : public PointerTarget {
public:
    bool interactable = true;
    engine::Color normalColor = engine::Color::white();
    engine::Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    engine::Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    std::vector<PersistentCall> clickCalls;
    std::vector<PersistentCall> pointerDownCalls;
    std::vector<PersistentCall> pointerUpCalls;

    UiEvent onClick;
    UiEvent onPointerDown;
    UiEvent onPointerUp;

    /// Runs the click handlers now, as a click does (a keyboard shortcut); does not look at `interactable`.
    void Click();
    /// Held by at least one pointer.
    bool pressed() const { return presses_ > 0; }
    /// The tint of the button's image now.
    engine::Color tint() const;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnDisable() override { presses_ = 0; }

    static void Register(engine::Registry& r);

private:
    int presses_ = 0;
};

}  // namespace ui
