/*
 * Switches its own object off on start when the world's platform is a web browser; elsewhere it
 * does nothing.
 */
#include "menus/HideForWebScr.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/PlatformInfo.h"
#include "platform/engine/World.h"

namespace holdout {

void HideForWebScr::Start() {
    if (engine::PlatformInfo::KindOf(world()) == engine::PlatformKind::WebBrowser) gameObject().SetActive(false);
}

void HideForWebScr::Register(engine::Registry& r) { r.Add<HideForWebScr>("HideForWebScr"); }

}  // namespace holdout
