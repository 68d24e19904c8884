/*
 * Checks the platform once, on start, and sets the button and its explanation to match.
 */
#include "menus/NotInBrowserScr.h"

#include "platform/engine/PlatformInfo.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"

namespace holdout {

void NotInBrowserScr::Start() {
    const bool web = engine::PlatformInfo::KindOf(world()) == engine::PlatformKind::WebBrowser;
    // Outside a browser the button keeps whatever clickable state it already had; nothing is
    // switched on here.
    if (auto* button = gameObject().GetComponent<ui::Button>(); button != nullptr && web) button->interactable = false;
    if (engine::GameObject* reason = Reason.get()) reason->SetActive(web);
}

void NotInBrowserScr::Register(engine::Registry& r) {
    r.Add<NotInBrowserScr>("NotInBrowserScr").field("Reason", &NotInBrowserScr::Reason);
}

}  // namespace holdout
