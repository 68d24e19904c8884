#pragma once

#include "core/StateExchange.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace holdout {

class GeneralScr;

/// The two-device state exchange beside the general controller on "GeneralObj": on every send
/// tick the server sends its full state and its wave status, the client its own hero; every
/// message of the other device goes to the receiver.
class StateSync : public engine::Component, public StateExchange {
public:
    void SendMess() override;
    void SendMessFromClient() override;
    void Receive(const Bytes& data) override;

    static void Register(engine::Registry& r);

private:
    GeneralScr* general() const;
};

}  // namespace holdout
