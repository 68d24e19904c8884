/*
 * Switches its game object off at start when the game is multiplayer and this device is not the
 * server; without a GeneralScr it stays on.
 */
#include "twodevice/CheckBtIsClient.h"

#include "core/GeneralScr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace holdout {

void CheckBtIsClient::Start() {
    auto* general = GeneralScr::Of(world());
    if (general != nullptr && general->isMultiplayer && !general->isServer) gameObject().SetActive(false);
}

void CheckBtIsClient::Register(engine::Registry& r) { r.Add<CheckBtIsClient>("CheckBtIsClient"); }

}  // namespace holdout
