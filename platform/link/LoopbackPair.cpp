/*
 * Joins two in-memory ends by posting events into their queues, so a listener hears of nothing
 * until its own end is polled. The pair holds the one connected flag that both ends read, while
 * each end keeps its own offer, search and radio state. Connect() does the host's part as well: it
 * checks the peer's address and service, then the join code, and only then joins the two.
 */
#include "platform/link/LoopbackPair.h"

namespace devicelink {

LoopbackPair::LoopbackPair(bool connected) : first_(*this, "loopback-first"), second_(*this, "loopback-second") {
    if (connected) Join();
}

void LoopbackPair::Join() {
    connected_ = true;
    first_.offered_.reset();
    second_.offered_.reset();
    first_.Post(End::Connected{});
    second_.Post(End::Connected{});
}

void LoopbackPair::Break() {
    // Without this return a Disconnect() on an unconnected pair would report a lost connection to
    // both ends.
    if (!connected_) return;
    connected_ = false;
    first_.Post(End::Disconnected{});
    second_.Post(End::Disconnected{});
}

LoopbackPair::End& LoopbackPair::End::peer() const { return this == &pair_.first_ ? pair_.second_ : pair_.first_; }

bool LoopbackPair::End::isConnected() const { return pair_.connected_; }

void LoopbackPair::End::Listen(const std::string& serviceId) {
    if (!radio_) {
        Post(ConnectFailed{"the radio is off"});
        return;
    }
    if (pair_.connected_) return;
    // Offering again while an offer stands keeps its join code and counted misses; just the
    // service name changes.
    if (!offered_) OpenPairing();
    offered_ = serviceId;
    if (peer().discovering_) peer().Post(DeviceFound{{address_, address_}});
}

void LoopbackPair::End::StartDiscovery() {
    if (!radio_) return;
    discovering_ = true;
    // Covers an offer made before the search began; Listen() covers the other order.
    if (peer().offered_) Post(DeviceFound{{peer().address_, peer().address_}});
}

void LoopbackPair::End::Connect(const std::string& address, const std::string& serviceId) {
    if (pair_.connected_) return;
    if (!radio_) {
        Post(ConnectFailed{"the radio is off"});
        return;
    }
    End& other = peer();
    if (address != other.address_ || !other.offered_ || *other.offered_ != serviceId) {
        Post(ConnectFailed{"no service '" + serviceId + "' at '" + address + "'", Refusal::None, JoinFailure::NoAnswer});
        return;
    }
    // The host's own gate judges the code, and a miss counts against this end's address.
    const Refusal refusal = other.pairing().Check(address_, joinCode(), PairingGate::Clock::now());
    if (refusal != Refusal::None) {
        Post(ConnectFailed{refusal == Refusal::Blocked ? "too many wrong join codes" : "the join code is wrong", refusal});
        return;
    }
    discovering_ = false;
    other.ClosePairing();
    pair_.Join();
}

void LoopbackPair::End::Disconnect() {
    offered_.reset();
    ClosePairing();
    pair_.Break();
}

bool LoopbackPair::End::Send(Bytes message) {
    if (!pair_.connected_) return false;
    ++sent_;
    peer().Post(Message{std::move(message)});
    return true;
}

void LoopbackPair::End::SetRadioEnabled(bool enabled) {
    radio_ = enabled;
    if (!enabled) {
        discovering_ = false;
        offered_.reset();
        ClosePairing();
        pair_.Break();
    }
}

}  // namespace devicelink
