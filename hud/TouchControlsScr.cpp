/*
 * Decides when the on-screen sticks and fire buttons are visible. Each frame Update compares the
 * event system's press counters with the values it last saw; a change shows the controls, while
 * key use followed by enough time without touch hides them.
 */
#include "hud/TouchControlsScr.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/PlatformInfo.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"

namespace holdout {

void TouchControlsScr::Start() {
    // Takes the current counts as the baseline, so presses made before this start are not mistaken
    // for a new touch.
    if (const auto* events = world().service<ui::EventSystem>()) {
        fingerPresses_ = events->fingerPresses();
        fieldPresses_ = events->fieldMousePresses();
    }
    Show(engine::PlatformInfo::KindOf(world()) == engine::PlatformKind::Phone);
}

void TouchControlsScr::Update() {
    if (engine::PlatformInfo::KindOf(world()) == engine::PlatformKind::Phone) return;
    const double now = world().clock().time();
    if (const auto* events = world().service<ui::EventSystem>()) {
        const bool touched = events->fingerPresses() != fingerPresses_ || events->fieldMousePresses() != fieldPresses_;
        fingerPresses_ = events->fingerPresses();
        fieldPresses_ = events->fieldMousePresses();
        // A finger held still adds no press, so it is tested separately to keep renewing
        // lastTouch_. Returning here means a key pressed in the same frame does not count.
        if (touched || events->FingerHeld()) {
            lastTouch_ = now;
            keysSinceTouch_ = false;
            if (!shown_) Show(true);
            return;
        }
    }
    const auto* input = world().service<input::InputSystem>();
    if (input != nullptr && input->AnyDown()) keysSinceTouch_ = true;
    // Time alone never hides the controls. With HideAfter 10 and the last touch at 30 s, a key at
    // 32 s hides them at 40 s; a first key at 55 s hides them at once.
    if (shown_ && keysSinceTouch_ && now - lastTouch_ >= HideAfter) Show(false);
}

void TouchControlsScr::Show(bool shown) {
    shown_ = shown;
    for (const auto& ref : Sticks) {
        engine::GameObject* stick = ref.get();
        if (stick == nullptr) continue;
        // The stick's own object stays active and only its parts are disabled; the knob is a
        // separate object and is switched as a whole.
        if (auto* image = stick->GetComponent<ui::Image>()) image->setEnabled(shown);
        if (auto* joystick = stick->GetComponent<ui::Joystick>()) {
            joystick->setEnabled(shown);
            if (ui::RectTransform* knob = joystick->handle.get()) knob->gameObject().SetActive(shown);
        }
    }
    for (const auto& ref : FireButtons) {
        if (engine::GameObject* fire = ref.get()) fire->SetActive(shown);
    }
}

void TouchControlsScr::Register(engine::Registry& r) {
    r.Add<TouchControlsScr>("TouchControlsScr")
        .field("Sticks", &TouchControlsScr::Sticks)
        .field("FireButtons", &TouchControlsScr::FireButtons)
        .field("HideAfter", &TouchControlsScr::HideAfter);
}

}  // namespace holdout
