#pragma once

#include "core/StateExchange.h"
#include "core/StateSink.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "twodevice/Messages.h"
#include "twodevice/PeerGuard.h"

#include <string>
#include <utility>
#include <vector>

namespace holdout {

class GeneralScr;

/// The two-device state exchange beside the general controller on "GeneralObj": on every send
/// tick the server sends its full state and its wave status, the client its own hero; every
/// message of the other device goes to the receiver. Between the ticks it sends what the game
/// reports through StateSink.
///
/// The server tells the client which zombies have died since its last full state (a zombie of
/// the server leaves only by dying; a change of scene forgets them all). What the other device
/// sends is checked through one PeerGuard for the whole run.
class StateSync : public engine::Component, public StateExchange, public StateSink {
public:
    void SendMess() override;
    void SendMessFromClient() override;
    void Receive(const Bytes& data) override;
    void HeroShot(std::uint8_t weapon, std::uint16_t angle) override;

    const PeerGuard& guard() const { return guard_; }

    static void Register(engine::Registry& r);

private:
    GeneralScr* general() const;
    /// The zombies listed in the last full state that are gone now; remembers the present ones.
    std::vector<ZombieDeath> TakeDeaths(GeneralScr& g);

    PeerGuard guard_;
    std::string listedScene_;
    std::vector<std::pair<std::uint16_t, engine::Ref<engine::GameObject>>> listed_;
};

}  // namespace holdout
