#pragma once

#include <cstdint>
#include <vector>

namespace holdout {

/// What the general controller asks of the two-device state exchange on its own object (the
/// exchange's component implements this beside engine::Component, so the game core does not
/// depend on the two-device code). Main thread only.
class StateExchange {
public:
    using Bytes = std::vector<std::uint8_t>;

    virtual ~StateExchange();

    /// The server's send tick: the full state of the level (and the wave status).
    virtual void SendMess() = 0;
    /// The client's send tick: its own hero.
    virtual void SendMessFromClient() = 0;
    /// Applies one message of the other device (the link is known to be connected).
    virtual void Receive(const Bytes& data) = 0;

protected:
    StateExchange() = default;
    StateExchange(const StateExchange&) = default;
    StateExchange& operator=(const StateExchange&) = default;
};

}  // namespace holdout
