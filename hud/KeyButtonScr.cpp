/*
 * Turns a virtual button press into a click on the ui::Button of the same object and keeps the key
 * hint up to date. Update refreshes the hint first, then tests the press, the pause state and the
 * button's own state, and only then runs the click.
 */
#include "hud/KeyButtonScr.h"

#include "core/GeneralScr.h"
#include "hud/HudWidgets.h"
#include "hud/PlayerInterfaceScr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"

namespace holdout {

std::int32_t KeyButtonScr::Player() const {
    const auto* panel = gameObject().GetComponentInParent<PlayerInterfaceScr>();
    // Without PerPlayer, or outside a panel, the hint follows player 1.
    return PerPlayer && panel != nullptr ? panel->HeroNumber : 1;
}

void KeyButtonScr::Start() {
    // Attached once, ahead of the first ShowHint; a component with no button name gets no label.
    if (!ButtonName.empty()) hint_.Attach(world(), gameObject());
    ShowHint();
}

void KeyButtonScr::ShowHint() { hint_.Show(world(), VirtualButton(), Player()); }

// Built anew on each call, so a changed HeroNumber on the panel takes effect at the next update.
std::string KeyButtonScr::VirtualButton() const {
    if (!PerPlayer) return ButtonName;
    const auto* panel = gameObject().GetComponentInParent<PlayerInterfaceScr>();
    return panel != nullptr ? ButtonName + std::to_string(panel->HeroNumber) : ButtonName;
}

void KeyButtonScr::Update() {
    // Comes before the early returns, so the hint stays current even while paused or when Presses
    // is false.
    ShowHint();
    const auto* input = world().service<input::InputSystem>();
    if (!Presses || input == nullptr || ButtonName.empty() || !input->GetButtonDown(VirtualButton())) return;
    // The pause window covers the buttons from the pointer; keys are kept off them the same way.
    const GeneralScr* general = HudWidgets::Controller(gameObject());
    if (general != nullptr && general->isPaused) return;
    auto* button = gameObject().GetComponent<ui::Button>();
    if (button != nullptr && button->interactable && button->enabled()) button->Click();
}

void KeyButtonScr::Register(engine::Registry& r) {
    r.Add<KeyButtonScr>("KeyButtonScr")
        .field("ButtonName", &KeyButtonScr::ButtonName)
        .field("PerPlayer", &KeyButtonScr::PerPlayer)
        .field("Presses", &KeyButtonScr::Presses);
}

}  // namespace holdout
