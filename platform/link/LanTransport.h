#pragma once

#include "platform/engine/LogThrottle.h"
#include "platform/link/LanFrameReader.h"
#include "platform/link/NameLookup.h"
#include "platform/link/SocketFd.h"
#include "platform/link/Transport.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devicelink {

/// The link of desktops: two games on one local network (or one machine) over TCP.
///
/// Listen() opens the game's TCP port (IPv6 and IPv4) and announces it round the network by UDP
/// broadcast (and to this machine); StartDiscovery() listens for those announcements and reports
/// each game once, as a Device named after the announcing player or host, with the address
/// "ip:port". Connect() opens TCP to such an address, or to any "host[:port]" a player types
/// (an IPv4 or IPv6 address, or a host name).
///
/// Each side's first frame is a hello naming the service; the joining side's hello also carries
/// the offer's join code. An offer waits for several newcomers at once, each with its own hello
/// deadline; the first whose hello names the service and the right code becomes the partner, and
/// only then does the offer close. A wrong code is answered with a refusal (see PairingGate for
/// the blocking of an address); a newcomer that says anything else, sends a frame over the limit
/// or goes silent is dropped and logged, and changes nothing for the offer.
///
/// From the partner, one Poll() reads at most kReadPerPoll bytes and takes at most
/// kMessagesPerPoll messages; the rest waits in the socket. All sockets are non-blocking and worked
/// in Poll() on the calling thread; a host name is looked up on a thread of its own (NameLookup),
/// asked each Poll, and forgotten when the attempt ends. The sockets are closed by Disconnect() and
/// the destructor. What comes from the network is only ever shown
/// (names) or handed to the game as message bytes, and warnings of one kind are logged at most
/// once a second.
class LanTransport final : public Transport {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::uint16_t kDefaultPort = 47653;
    /// Bytes read from the partner in one Poll at most.
    static constexpr std::size_t kReadPerPoll = 16 * 1024;
    /// Newcomers an offer keeps waiting for their hello at once; a further one pushes out the oldest
    /// newcomer of the address that has the most waiting.
    static constexpr std::size_t kMaxPending = 8;
    /// Newcomers from one address at once; a further one from there pushes out that address's oldest,
    /// so that one quick opener cannot crowd out anybody else.
    static constexpr std::size_t kMaxPendingPerHost = 2;

    struct Settings {
        /// TCP port of an offered game; 0 takes any free one (see listeningPort()).
        std::uint16_t port = kDefaultPort;
        /// UDP port the announcements go to, where a search listens; 0 takes any free one.
        std::uint16_t discoveryPort = kDefaultPort;
        /// Where an offered game is announced (IPv4 addresses).
        std::vector<std::string> announceTo{"255.255.255.255", "127.0.0.1"};
        /// The name searching players see; empty: this machine's host name.
        std::string name;
        /// The largest message either side may send, in bytes.
        std::size_t maxMessage = 64 * 1024;
        /// Bytes waiting to be sent beyond which the peer counts as lost.
        std::size_t maxBacklog = 4 * 1024 * 1024;
        /// Most games one search reports.
        std::size_t maxDevices = 32;
        std::chrono::milliseconds announceInterval{1000};
        std::chrono::milliseconds connectTimeout{5000};
        /// How long a host name may take to be looked up.
        std::chrono::milliseconds lookupTimeout{10000};
        /// How long a new connection may take to say hello.
        std::chrono::milliseconds helloTimeout{5000};
        /// A connected side that has sent nothing for this long sends a keep-alive.
        std::chrono::milliseconds keepAliveInterval{1000};
        /// A connected peer heard from for this long is lost.
        std::chrono::milliseconds peerTimeout{10000};
        /// The clock of every deadline; empty: the steady clock.
        std::function<Clock::time_point()> now;
        /// How host names are looked up, and where; empty: the system's resolver on a thread.
        NameLookup::Resolver resolve;
        NameLookup::Runner runLookup;
    };

    LanTransport();
    explicit LanTransport(Settings settings);
    ~LanTransport() override;

    void Listen(const std::string& serviceId) override;
    void StartDiscovery() override;
    void StopDiscovery() override;
    /// `address` is "host[:port]": "a.b.c.d:port" as a search reports it, "[v6]:port", a bare
    /// IPv6 address, or a host name; the port defaults to the link's own.
    void Connect(const std::string& address, const std::string& serviceId) override;
    void Disconnect() override;
    bool Send(Bytes message) override;
    bool isConnected() const override { return peer_ && peer_->greeted; }
    void SetRadioEnabled(bool enabled) override;
    bool isRadioEnabled() const override { return radio_; }
    bool isLookingUp() const override { return peer_ && peer_->lookup; }

    /// The TCP port an offered game listens on; 0 when none is offered.
    std::uint16_t listeningPort() const { return listeningPort_; }
    /// The UDP port a running search listens on; 0 when none runs.
    std::uint16_t discoveryPortInUse() const { return discoveryPort_; }
    /// The body of the offering side's hello frame for a service.
    static Bytes HelloBody(const std::string& serviceId);
    /// The body of the joining side's hello: the service and the join code.
    static Bytes JoinHelloBody(const std::string& serviceId, const std::string& code);
    /// Bytes this side has handed to the network so far (frames and their headers).
    std::uint64_t bytesSent() const { return bytesSent_; }
    /// Newcomers waiting for their hello.
    std::size_t pendingCount() const { return pending_.size(); }

private:
    /// The one connection: made by Connect (client) or taken by the listener (server).
    struct Peer {
        SocketFd socket;
        std::string address;
        std::string host;  ///< the address without its port
        bool fromListener = false;
        bool connecting = false;  ///< a client's connect still in progress
        bool greeted = false;     ///< the peer's hello has come: the connection is up
        LanFrameReader reader;
        Bytes backlog;
        Clock::time_point since, lastHeard, lastSent;
        std::unique_ptr<NameLookup> lookup;  ///< a client's host name being looked up, before connecting
    };

    void Pump() override;
    Clock::time_point Now() const;
    void AcceptClients();
    /// Makes room for one more newcomer from `host`.
    void MakeRoomFor(const std::string& host);
    /// Starts this side's connection to the address of its attempt.
    void OpenConnection(const NameLookup::Address& to);
    /// Reads the hellos of the newcomers; drops those that fail or are late.
    void WorkPending();
    /// What a newcomer's frame means: false when it is dropped (or has become the partner).
    bool HandlePendingFrame(Peer& p, const LanFrameReader::Frame& frame);
    void WorkPeer();
    /// Reads what the peer sent; false when the peer is gone.
    bool ReadPeer();
    bool HandleFrame(LanFrameReader::Frame& frame);
    bool Flush(Peer& p);
    void Queue(Peer& p, LanFrameReader::Kind kind, const Bytes& body);
    /// Ends the connection: a lost connection is reported, a failed attempt too.
    void DropPeer(const std::string& reason, Refusal refusal = Refusal::None, JoinFailure failure = JoinFailure::Other);
    void CloseListener();
    void Announce();
    void ReadAnnouncements();
    void Fail(const std::string& reason, Refusal refusal = Refusal::None, JoinFailure failure = JoinFailure::Other);
    /// A warning of `kind`, at most once a second.
    void Warn(std::string_view kind, const std::string& text);

    Settings settings_;
    bool radio_ = true;
    std::string serviceId_;  ///< offered (server) or asked for (client)
    SocketFd listener_;
    std::uint16_t listeningPort_ = 0;
    SocketFd announcer_;
    Clock::time_point nextAnnounce_;
    SocketFd discovery_;
    std::uint16_t discoveryPort_ = 0;
    std::set<std::string> reported_;  ///< addresses this search has reported
    bool tooMany_ = false;
    std::vector<std::uint32_t> ownAddresses_;  ///< this machine's addresses (network byte order), taken when a search starts
    std::optional<Peer> peer_;     ///< the partner, or this side's own attempt to join
    std::vector<Peer> pending_;     ///< newcomers to the offer, before their hello
    engine::LogThrottle warnings_;
    std::uint64_t bytesSent_ = 0;
};

}  // namespace devicelink
