#include "twodevice/WaitToConnectScr.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace holdout {

void WaitToConnectScr::Start() {
    if (GBtScr* gbt = GBtScr::Of(world())) _GBtScr = gbt;
    if (GeneralScr* general = GeneralScr::Of(world())) _GeneralScr = general;
}

void WaitToConnectScr::Update() {
    GBtScr* front = _GBtScr.get();
    GeneralScr* general = _GeneralScr.get();
    if (front == nullptr || general == nullptr) return;
    if (front->isConnected && !leaving_) {
        leaving_ = true;  // asked once; the scene goes at the end of the frame
        general->LoadScene("Levels_level");
        return;
    }
    // Told once per failure: a new attempt clears the flag.
    if (front->isPairFailed && !failureSeen_) general->OnRoomConnected(false);
    failureSeen_ = front->isPairFailed;
}

void WaitToConnectScr::Register(engine::Registry& r) {
    r.Add<WaitToConnectScr>("WaitToConnectScr")
        .field("_GBtScr", &WaitToConnectScr::_GBtScr)
        .field("_GeneralScr", &WaitToConnectScr::_GeneralScr);
}

}  // namespace holdout
