/*
 * Handles pointer input for a button: presses are counted for the tint, and each kind of event
 * runs its registered calls before its code-side event.
 */
#include "platform/ui/Button.h"

#include "platform/engine/Registry.h"

namespace ui {

namespace {

void RunAll(const std::vector<PersistentCall>& calls, UiEvent& event) {
    // The calls may destroy this button: copy what is needed first.
    const std::vector<PersistentCall> now = calls;
    for (const PersistentCall& c : now) c.Invoke();
    event.Invoke();
}

}  // namespace

void Button::Register(engine::Registry& r) {
    r.Add<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("onClick", &Button::clickCalls)
        .field("onPointerDown", &Button::pointerDownCalls)
        .field("onPointerUp", &Button::pointerUpCalls)
        .method("Click", &Button::Click);
}

void Button::Click() { RunAll(clickCalls, onClick); }

engine::Color Button::tint() const {
    // Disabled wins over pressed, whatever the press count.
    if (!interactable) return disabledColor;
    return pressed() ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEvent&) {
    ++presses_;
    RunAll(pointerDownCalls, onPointerDown);
}

void Button::OnPointerUp(const PointerEvent&) {
    // Counting lets two presses followed by one release leave 1; a release without a counted press
    // stays at 0.
    if (presses_ > 0) --presses_;
    RunAll(pointerUpCalls, onPointerUp);
}

void Button::OnPointerClick(const PointerEvent&) {
    // The check covers pointer clicks only; calling Click directly runs the calls regardless of
    // interactable.
    if (interactable) Click();
}

}  // namespace ui
