#pragma once

#include "platform/link/Transport.h"

#include <optional>
#include <string>

namespace devicelink {

/// Two transports joined in memory, for tests and for trying two-device play in one process.
///
/// The ends are "loopback-first" and "loopback-second". Made connected, each end has a connection
/// report waiting for its first Poll(). Otherwise one end offers a service with Listen(), the other
/// finds it with StartDiscovery() and joins it with Connect(), giving the offer's join code (see
/// PairingGate; an end's address stands for its host); a Disconnect() on either end (or a
/// radio switched off) ends the connection for both, and each end is told so.
class LoopbackPair {
public:
    class End final : public Transport {
    public:
        End(LoopbackPair& pair, std::string address) : pair_(pair), address_(std::move(address)) {}

        void Listen(const std::string& serviceId) override;
        void StartDiscovery() override;
        void StopDiscovery() override { discovering_ = false; }
        void Connect(const std::string& address, const std::string& serviceId) override;
        void Disconnect() override;
        bool Send(Bytes message) override;
        bool isConnected() const override;
        void SetRadioEnabled(bool enabled) override;
        bool isRadioEnabled() const override { return radio_; }

        const std::string& address() const { return address_; }
        /// Messages this end has sent (whether or not the other end has polled them yet).
        int sentCount() const { return sent_; }

    private:
        friend class LoopbackPair;
        End& peer() const;

        LoopbackPair& pair_;
        std::string address_;
        std::optional<std::string> offered_;  ///< service offered by Listen, until connected
        bool discovering_ = false;
        bool radio_ = true;
        int sent_ = 0;
    };

    explicit LoopbackPair(bool connected = true);
    LoopbackPair(const LoopbackPair&) = delete;
    LoopbackPair& operator=(const LoopbackPair&) = delete;

    End& first() { return first_; }
    End& second() { return second_; }
    bool connected() const { return connected_; }

private:
    void Join();
    void Break();

    End first_;
    End second_;
    bool connected_ = false;
};

}  // namespace devicelink
