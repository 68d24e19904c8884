/*
 * Polls the link once per update and turns its flags into one-time actions: a scene change on
 * connection, an error window on failure. leaving_ and failureSeen_ hold what was already acted
 * on, since the link's flags can stay set over many frames. The window's text is chosen from the
 * link's last refusal or last join failure.
 */
#include "twodevice/WaitToConnectScr.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "core/ini_get.h"

namespace holdout {

void WaitToConnectScr::Start() {
    // A reference set beforehand is replaced only when the world has such an object.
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
        // Must follow OnRoomConnected, which brings up the window that TellFailure looks for by
        // name.
        TellFailure(*front);
    }
    // Copied on every pass, so a cleared flag arms the report again: false, true, true, false,
    // true gives two reports.
    failureSeen_ = front->isPairFailed;
}

const char* WaitToConnectScr::Why(const GBtScr& front) {
    // A refusal is looked at first and wins over a join failure; the second switch is reached only
    // with None.
    switch (front.lastRefusal()) {
        case devicelink::Refusal::WrongCode: return kWrongCodeText;
        case devicelink::Refusal::Blocked: return kBlockedText;
        case devicelink::Refusal::None: break;
    }
    switch (front.lastFailure()) {
        case devicelink::JoinFailure::NoSuchHost: return kNoSuchHostText;
        case devicelink::JoinFailure::NoAnswer: return kNoAnswerText;
        case devicelink::JoinFailure::BadAddress: return kBadAddressText;
        case devicelink::JoinFailure::Other: break;
    }
    return nullptr;
}

// With no specific text, or when the window, its label or the ini_get is not found, the window is
// left as it is.
void WaitToConnectScr::TellFailure(const GBtScr& front) {
    const char* text = Why(front);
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
