#include "twodevice/StateSync.h"

#include "core/GeneralScr.h"
#include "platform/engine/GameObject.h"
#include "twodevice/MessageReceiver.h"
#include "twodevice/StateBroadcast.h"

namespace holdout {

GeneralScr* StateSync::general() const { return gameObject().GetComponent<GeneralScr>(); }

void StateSync::SendMess() {
    GeneralScr* g = general();
    if (g == nullptr) return;
    if (auto state = StateBroadcast::FullState(*g)) g->GoogleSendMess(std::move(*state), false);
    // Without the wave status the client would never learn the wave numbers or the win.
    if (auto status = StateBroadcast::WaveStatus(*g)) g->GoogleSendMess(std::move(*status), false);
}

void StateSync::SendMessFromClient() {
    GeneralScr* g = general();
    if (g == nullptr) return;
    if (auto hero = StateBroadcast::ClientHero(*g)) g->GoogleSendMess(std::move(*hero), false);
}

void StateSync::Receive(const Bytes& data) {
    if (GeneralScr* g = general()) MessageReceiver::Apply(*g, data);
}

void StateSync::HeroShot(std::uint8_t weapon, std::uint16_t angle) {
    if (GeneralScr* g = general()) g->GoogleSendMess(StateBroadcast::Shot(weapon, angle), false);
}

void StateSync::Register(engine::Registry& r) { r.Add<StateSync>("StateSync"); }

}  // namespace holdout
