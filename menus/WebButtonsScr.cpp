/*
 * Switches a list of objects on or off once, at start, by whether the world's platform is a web
 * browser.
 */
#include "menus/WebButtonsScr.h"

#include "platform/engine/PlatformInfo.h"
#include "platform/engine/World.h"

namespace holdout {

void WebButtonsScr::Start() {
    const bool web = engine::PlatformInfo::KindOf(world()) == engine::PlatformKind::WebBrowser;
    for (const auto& entry : WebComponents) {
        // An entry that gives no object is skipped.
        if (engine::GameObject* o = entry.get()) o->SetActive(web);
    }
}

void WebButtonsScr::Register(engine::Registry& r) {
    r.Add<WebButtonsScr>("WebButtonsScr").field("WebComponents", &WebButtonsScr::WebComponents);
}

}  // namespace holdout
