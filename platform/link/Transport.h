#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/link/PairingGate.h"
#include <string>
#include <variant>
#include <vector>

namespace devicelink {

/// Why an attempt to join failed, as far as the joining player is told.
enum class JoinFailure : std::uint8_t {
    Other = 0,
    BadAddress,  ///< what was typed is no address
    NoSuchHost,  ///< the host name was not found (or its lookup took too long)
    NoAnswer,    ///< nobody answered at the address
};

/// A message link between two devices: one side offers a service and waits, the other finds it and
/// connects; then either side sends byte messages that arrive whole, separately and in order.
///
/// Whatever thread a transport works on, everything it reports (connection changes, devices found,
/// messages) waits in a queue until Poll(), which delivers it to the listener on the calling thread:
/// the game calls Poll() once per frame on its main thread.
class Transport {
public:
    using Bytes = std::vector<std::uint8_t>;

    struct Device {
        std::string name;
        std::string address;
        bool operator==(const Device&) const = default;
    };

    /// What a transport reports. Any member may be left empty.
    struct Listener {
        std::function<void()> onConnected;
        std::function<void()> onDisconnected;
        /// A connection attempt (or an offered service) failed; the reason is for the log.
        std::function<void(const std::string& reason)> onConnectFailed;
        std::function<void(const Device& device)> onDeviceFound;
        std::function<void(const Bytes& message)> onMessage;
        /// The offered game turned this side away (told just before onConnectFailed).
        std::function<void(Refusal why)> onRefused;
        /// What kind of failure an attempt met (told just before onConnectFailed).
        std::function<void(JoinFailure why)> onJoinFailed;
    };

    Transport() = default;
    virtual ~Transport() = default;
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    void setListener(Listener listener) { listener_ = std::move(listener); }

    /// Most messages one Poll() delivers; the rest wait for the next.
    static constexpr std::size_t kMessagesPerPoll = 16;

    /// Offers the service `serviceId` and waits for one peer to connect, with a join code of its
    /// own (see offerCode()).
    virtual void Listen(const std::string& serviceId) = 0;
    /// Starts looking for devices that offer services; a device is reported each time it is heard
    /// (a LAN game announces itself every second), so that a list can forget the silent ones.
    virtual void StartDiscovery() = 0;
    virtual void StopDiscovery() = 0;
    /// Connects to the service `serviceId` on the device at `address`, giving the join code set
    /// with setJoinCode().
    virtual void Connect(const std::string& address, const std::string& serviceId) = 0;
    /// Closes the connection (and stops listening); a no-op when there is none.
    virtual void Disconnect() = 0;
    /// Queues one message for the peer; false (and nothing is sent) when not connected.
    virtual bool Send(Bytes message) = 0;
    virtual bool isConnected() const = 0;
    /// Switches the radio on or off; off closes any connection.
    virtual void SetRadioEnabled(bool enabled) = 0;
    virtual bool isRadioEnabled() const = 0;
    /// An attempt to join is still waiting for its host name to be looked up.
    virtual bool isLookingUp() const { return false; }

    /// The join code the present offer asks for; empty when nothing is offered.
    const std::string& offerCode() const { return pairing_.code(); }
    /// Every later offer asks for this code instead of a random one (headless runs and tests);
    /// anything but four digits means random codes again.
    void setFixedOfferCode(std::string code) { fixedOfferCode_ = std::move(code); }
    /// The code the next connection attempts give.
    void setJoinCode(std::string code) { joinCode_ = std::move(code); }
    const std::string& joinCode() const { return joinCode_; }

    /// Lets the transport do its work (Pump), then delivers what was reported since the last call,
    /// in order, on the calling thread: everything but the messages beyond kMessagesPerPoll, which
    /// wait (with what came after them) for the next call. What the listener's callbacks cause (a
    /// reply, a disconnect) is delivered by the next Poll().
    void Poll();

protected:
    /// The transport's own work on the polling thread, at the start of every Poll(): a transport
    /// with non-blocking sockets reads and writes them here. It must not block.
    virtual void Pump() {}

    struct Connected {};
    struct Disconnected {};
    struct ConnectFailed {
        std::string reason;
        Refusal refusal = Refusal::None;
        JoinFailure failure = JoinFailure::Other;
    };
    struct DeviceFound {
        Device device;
    };
    struct Message {
        Bytes bytes;
    };
    using Event = std::variant<Connected, Disconnected, ConnectFailed, DeviceFound, Message>;

    /// Queues an event for the next Poll(); safe from any thread.
    void Post(Event event);
    /// Messages waiting for the next Poll().
    std::size_t messagesWaiting() const;

    /// Opens the offer's join code (the fixed one, if set) or closes it.
    void OpenPairing() { pairing_.Open(fixedOfferCode_); }
    void ClosePairing() { pairing_.Close(); }
    PairingGate& pairing() { return pairing_; }

private:
    void Deliver(Event& event) const;

    Listener listener_;
    PairingGate pairing_;
    std::string fixedOfferCode_;
    std::string joinCode_;
    mutable std::mutex mutex_;
    std::deque<Event> queue_;
};

}  // namespace devicelink
