/*
 * Shrinks a button while it is pressed and restores it on release, driven by the pointer events of
 * the ui::Button on the same object.
 */
#include "menus/ButtonScr.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace holdout {

namespace {

constexpr float kPressedScale = 0.9f;

}  // namespace

void ButtonScr::Start() {
    StartScale = transform().localScale();
    if (auto* button = gameObject().GetComponent<ui::Button>()) {
        button->onPointerDown.AddListener(*this, [this] { PressButton(); });
        button->onPointerUp.AddListener(*this, [this] { ReleaseButton(); });
    }
}

void ButtonScr::PressButton() {
    const auto* button = gameObject().GetComponent<ui::Button>();
    if (button == nullptr || !button->interactable) return;
    // Sized from StartScale, not from the current scale, so repeated presses do not add up: 1
    // gives 0.9 each time.
    transform().setLocalScale(StartScale * kPressedScale);
}

// Does not test interactable, so a button disabled while it is held still gets its size back.
void ButtonScr::ReleaseButton() { transform().setLocalScale(StartScale); }

void ButtonScr::Register(engine::Registry& r) {
    r.Add<ButtonScr>("ButtonScr")
        .method("PressButton", &ButtonScr::PressButton)
        .method("ReleaseButton", &ButtonScr::ReleaseButton);
}

}  // namespace holdout
