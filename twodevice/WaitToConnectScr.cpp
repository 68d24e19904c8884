#include "twodevice/WaitToConnectScr.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "core/ini_get.h"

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
    if (front->isPairFailed && !failureSeen_) {
        general->OnRoomConnected(false);
        TellRefusal(front->lastRefusal());
    }
    failureSeen_ = front->isPairFailed;
}

void WaitToConnectScr::TellRefusal(devicelink::Refusal why) {
    const char* text = why == devicelink::Refusal::WrongCode ? kWrongCodeText : why == devicelink::Refusal::Blocked ? kBlockedText : nullptr;
    engine::GameObject* window = text != nullptr ? world().Find("ErrorConnectionObj(Clone)") : nullptr;
    engine::Transform* label = window != nullptr ? window->transform().Find("ErrorTx") : nullptr;
    // The window is new this frame: its label reads the text at its start.
    if (auto* line = label != nullptr ? label->gameObject().GetComponent<ini_get>() : nullptr) line->number_val = text;
}

void WaitToConnectScr::Register(engine::Registry& r) {
    r.Add<WaitToConnectScr>("WaitToConnectScr")
        .field("_GBtScr", &WaitToConnectScr::_GBtScr)
        .field("_GeneralScr", &WaitToConnectScr::_GeneralScr);
}

}  // namespace holdout
