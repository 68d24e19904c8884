/*
 * Numbers an object at its start on a multiplayer server; without a general controller, outside
 * multiplayer or on the client, ID stays as it was.
 */
#include "twodevice/IDScr.h"

#include "core/GeneralScr.h"
#include "platform/engine/World.h"

namespace holdout {

void IDScr::Start() {
    auto* general = GeneralScr::Of(world());
    if (general != nullptr && general->isMultiplayer && general->isServer) ID = general->GetID();
}

void IDScr::Register(engine::Registry& r) { r.Add<IDScr>("IDScr").field("ID", &IDScr::ID); }

}  // namespace holdout
