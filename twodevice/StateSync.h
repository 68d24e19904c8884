#pragma once

#include "core/StateExchange.h"
#include "core/StateSink.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace holdout {

class GeneralScr;

/// The two-device state exchange beside the general controller on "GeneralObj": on every send
/// tick the server sends its full state and its wave status, the client its own hero; every
/// message of the other device goes to the receiver. Between the ticks it sends what the game
/// reports through StateSink.
class StateSync : public engine::Component, public StateExchange, public StateSink {
public:
    void SendMess() override;
    void SendMessFromClient() override;
    void Receive(const Bytes& data) override;
    void HeroShot(std::uint8_t weapon, std::uint16_t angle) override;

    static void Register(engine::Registry& r);

private:
    GeneralScr* general() const;
};

}  // namespace holdout
