/*
 * Flips a panel's weapon and barricade purchase buttons together, taking the weapon button's
 * visibility as the state of both. Opening just shows them; closing also calls off a barricade
 * still waiting for its confirmation.
 */
#include "hud/ShopScr.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "heroes/AcceptCancelScr.h"
#include "hud/HudWidgets.h"
#include "hud/PlayerInterfaceScr.h"
#include "platform/engine/World.h"

namespace holdout {

void ShopScr::Start() {
    // Both references must be set before the click below, which changes nothing without a panel.
    PlInter = HudWidgets::ParentPanel(gameObject());
    _GeneralScr = HudWidgets::Controller(gameObject());
    ClickButton();
}

void ShopScr::ClickButton() {
    HudWidgets::Cue(_GeneralScr.get(), Cue::Click);
    PlayerInterfaceScr* panel = PlInter.get();
    if (panel == nullptr) return;
    if (HudWidgets::Shown(panel->BuyWeaponObj.get())) {
        HudWidgets::Show(panel->BuyWeaponObj.get(), false);
        // A visible accept button is the sign that a barricade is waiting. Hiding the purchase
        // buttons alone would leave that barricade pending.
        engine::GameObject* accept = panel->AcceptBuildObj.get();
        if (HudWidgets::Shown(accept)) {
            // The waiting barricade is cancelled as its cancel button would: removed and refunded.
            if (auto* button = accept->GetComponent<AcceptCancelScr>()) button->ClickCancelButton();
        }
        HudWidgets::Show(panel->BuyBarricadeObj.get(), false);
    } else {
        HudWidgets::Show(panel->BuyWeaponObj.get(), true);
        HudWidgets::Show(panel->BuyBarricadeObj.get(), true);
    }
}

void ShopScr::Register(engine::Registry& r) {
    r.Add<ShopScr>("ShopScr")
        .field("PlInter", &ShopScr::PlInter)
        .field("Particles", &ShopScr::Particles)
        .field("_GeneralScr", &ShopScr::_GeneralScr)
        .method("ClickButton", &ShopScr::ClickButton);
}

}  // namespace holdout
