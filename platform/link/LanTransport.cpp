/*
 * Carries one game link over non-blocking sockets worked from Pump. An offering side goes from
 * Listen through AcceptClients and WorkPending to HandlePendingFrame, which turns one newcomer
 * into peer_ and closes the offer. A joining side goes from Connect, through a name lookup if
 * needed, to OpenConnection and the hello exchange in WorkPeer and HandleFrame. After that both
 * sides run the same steps: flush the backlog, read frames, watch the deadlines. Between calls
 * peer_ and listener_ are not both set, and dropping the peer leaves references to it dangling, so
 * callers return at once.
 */
#include "platform/link/LanTransport.h"

#include "platform/link/HostPort.h"
#include "platform/link/LanAnnouncement.h"

#include <spdlog/spdlog.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace devicelink {

namespace {

// Both hello bodies begin with this tag, so a side that sends another one fails the comparison in
// HandlePendingFrame or HandleFrame.
constexpr std::string_view kHelloTag = "holdout-link 2\n";
/// Datagrams read in one Poll at most.
constexpr int kDatagramsPerPump = 64;
/// The largest hello a newcomer may send, and what one Poll reads of a newcomer.
constexpr std::size_t kMaxHello = 256;

std::string ErrorText(int error) { return std::strerror(error); }

Transport::Bytes ToBytes(std::string_view text) { return {text.begin(), text.end()}; }

/// "ip:port" ("[ip]:port" for IPv6; an IPv4 client of a dual-stack offer as plain IPv4), and the
/// ip alone in `host`.
std::string AddressText(const sockaddr_storage& a, std::string* host = nullptr) {
    std::array<char, INET6_ADDRSTRLEN> ip{};
    std::uint16_t port = 0;
    bool v6 = false;
    if (a.ss_family == AF_INET6) {
        const auto& a6 = reinterpret_cast<const sockaddr_in6&>(a);
        port = ntohs(a6.sin6_port);
        if (IN6_IS_ADDR_V4MAPPED(&a6.sin6_addr)) {
            ::inet_ntop(AF_INET, &a6.sin6_addr.s6_addr[12], ip.data(), ip.size());
        } else {
            ::inet_ntop(AF_INET6, &a6.sin6_addr, ip.data(), ip.size());
            v6 = true;
        }
    } else {
        const auto& a4 = reinterpret_cast<const sockaddr_in&>(a);
        port = ntohs(a4.sin_port);
        ::inet_ntop(AF_INET, &a4.sin_addr, ip.data(), ip.size());
    }
    if (host != nullptr) *host = ip.data();
    return (v6 ? "[" + std::string(ip.data()) + "]" : std::string(ip.data())) + ":" + std::to_string(port);
}

std::string AddressText(const sockaddr_in& a) {
    sockaddr_storage s{};
    // The copy gives the general overload a full sockaddr_storage to read; it finds the family in
    // ss_family.
    std::memcpy(&s, &a, sizeof a);
    return AddressText(s);
}

/// The IPv4 addresses of this machine's own interfaces (network byte order).
std::vector<std::uint32_t> OwnAddresses() {
    std::vector<std::uint32_t> own;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return own;
    for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
        // An interface may have no address at all, so the pointer is checked before the family.
        if (i->ifa_addr != nullptr && i->ifa_addr->sa_family == AF_INET) {
            own.push_back(reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr);
        }
    }
    ::freeifaddrs(list);
    return own;
}

std::uint16_t BoundPort(int fd) {
    sockaddr_storage a{};
    socklen_t size = sizeof a;
    // Asking the socket rather than the settings gives the real port when port 0 let the system
    // choose. A failed query gives 0.
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) != 0) return 0;
    return a.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(a).sin6_port)
                                   : ntohs(reinterpret_cast<sockaddr_in&>(a).sin_port);
}

void SetFlag(int fd, int level, int option, int value = 1) { ::setsockopt(fd, level, option, &value, sizeof value); }

std::string HostName() {
    // One byte is held back from gethostname, so the text ends in a zero even if a long name was
    // cut.
    std::array<char, 256> host{};
    if (::gethostname(host.data(), host.size() - 1) != 0) return "Holdout";
    std::string name = LanAnnouncement::CleanName(host.data());
    return name.empty() ? "Holdout" : name;
}

double Seconds(LanTransport::Clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

const char* RefusalText(Refusal r) {
    switch (r) {
        case Refusal::WrongCode: return "the join code is wrong";
        case Refusal::Blocked: return "too many wrong join codes: this offer takes none more from here";
        case Refusal::None: break;
    }
    return "refused";
}

}  // namespace

LanTransport::LanTransport() : LanTransport(Settings{}) {}

LanTransport::LanTransport(Settings settings) : settings_(std::move(settings)) {
    // The name goes out in announcements, so a configured one is cleaned like one from the
    // network. If nothing printable is left, the host name stands in.
    settings_.name = LanAnnouncement::CleanName(settings_.name);
    if (settings_.name.empty()) settings_.name = HostName();
}

// The sockets close with their owners.
LanTransport::~LanTransport() = default;

LanTransport::Clock::time_point LanTransport::Now() const { return settings_.now ? settings_.now() : Clock::now(); }

void LanTransport::Warn(std::string_view kind, const std::string& text) {
    // The limit is per kind, not per peer: two newcomers refused within the same second share the
    // one "newcomer" allowance.
    if (auto left = warnings_.Allow(kind, Seconds(Now()))) {
        spdlog::warn("network link: {}{}", text, engine::LogThrottle::Tail(*left));
    }
}

LanTransport::Bytes LanTransport::HelloBody(const std::string& serviceId) {
    return ToBytes(std::string(kHelloTag) + serviceId);
}

LanTransport::Bytes LanTransport::JoinHelloBody(const std::string& serviceId, const std::string& code) {
    // The code is the last part and has no end mark: it runs to the end of the body.
    return ToBytes(std::string(kHelloTag) + serviceId + "\n" + code);
}

// ----- offering a game -----

void LanTransport::Listen(const std::string& serviceId) {
    if (!radio_) {
        Post(ConnectFailed{"the network link is switched off"});
        return;
    }
    if (isConnected()) {
        spdlog::warn("network link: already connected; no second game is offered");
        return;
    }
    peer_.reset();  // a client's attempt ends: one role at a time
    serviceId_ = serviceId;
    if (listener_) return;  // offered already; now under this service, with the same code

    // One socket for both families where the machine has IPv6, else IPv4 alone.
    SocketFd tcp(::socket(AF_INET6, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    bool bound = false;
    if (tcp) {
        SetFlag(tcp.get(), SOL_SOCKET, SO_REUSEADDR);
        // IPv6 sockets may default to IPv6 only; clearing the option lets IPv4 clients reach the
        // same port.
        SetFlag(tcp.get(), IPPROTO_IPV6, IPV6_V6ONLY, 0);
        sockaddr_in6 any{};
        any.sin6_family = AF_INET6;
        any.sin6_addr = in6addr_any;
        any.sin6_port = htons(settings_.port);
        bound = ::bind(tcp.get(), reinterpret_cast<sockaddr*>(&any), sizeof any) == 0;
    }
    // Reached without IPv6 and also when the IPv6 bind failed, so the error reported below is that
    // of the last attempt.
    if (!bound) {
        tcp = SocketFd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (!tcp) {
            Fail("cannot open a socket: " + ErrorText(errno));
            return;
        }
        SetFlag(tcp.get(), SOL_SOCKET, SO_REUSEADDR);
        sockaddr_in any{};
        any.sin_family = AF_INET;
        any.sin_addr.s_addr = htonl(INADDR_ANY);
        any.sin_port = htons(settings_.port);
        bound = ::bind(tcp.get(), reinterpret_cast<sockaddr*>(&any), sizeof any) == 0;
    }
    if (!bound || ::listen(tcp.get(), 16) != 0) {
        Fail("cannot offer the game on TCP port " + std::to_string(settings_.port) + ": " + ErrorText(errno));
        return;
    }
    // The members change only after listen has succeeded, so a failure above leaves no half-open
    // offer behind.
    listener_ = std::move(tcp);
    listeningPort_ = BoundPort(listener_.get());
    OpenPairing();

    announcer_ = SocketFd(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // The offer stands without an announcer: a player can still type the address, and Announce
    // does nothing.
    if (announcer_) {
        SetFlag(announcer_.get(), SOL_SOCKET, SO_BROADCAST);
    } else {
        spdlog::warn("network link: cannot announce the game ({}); others must be told the address", ErrorText(errno));
    }
    // Due at once, so the next Poll sends the first announcement without waiting an interval.
    nextAnnounce_ = Now();
    // The join code is for the players' eyes only: never in the log.
    spdlog::info("network link: offering the game on TCP port {} as '{}'", listeningPort_, settings_.name);
}

void LanTransport::CloseListener() {
    listener_.Close();
    announcer_.Close();
    listeningPort_ = 0;
    // Destroys the waiting newcomers and with them their sockets. A reference to an element of
    // pending_ is dead after this call, which matters to HandlePendingFrame.
    pending_.clear();
    ClosePairing();
}

void LanTransport::AcceptClients() {
    // Takes connections until accept4 has none left, so a burst is dealt with in one Poll. An
    // interrupted call ends the loop too; what is left in the queue waits for the next Poll.
    for (;;) {
        sockaddr_storage from{};
        socklen_t size = sizeof from;
        SocketFd client(::accept4(listener_.get(), reinterpret_cast<sockaddr*>(&from), &size,
                                  SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!client) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED) {
                Warn("accept", "accepting a connection failed: " + ErrorText(errno));
            }
            return;
        }
        std::string host;
        const std::string address = AddressText(from, &host);
        // Room is made before the push, so pending_ does not grow past kMaxPending.
        MakeRoomFor(host);
        SetFlag(client.get(), IPPROTO_TCP, TCP_NODELAY);
        const Clock::time_point now = Now();
        pending_.push_back(Peer{std::move(client), address, host, true, false, false, LanFrameReader(kMaxHello), {}, now, now, now});
    }
}

void LanTransport::MakeRoomFor(const std::string& host) {
    const auto ofHost = [this](const std::string& h) {
        return static_cast<std::size_t>(std::count_if(pending_.begin(), pending_.end(), [&](const Peer& p) { return p.host == h; }));
    };
    // Who gives way: the newcomer's own address when it has its share, else the most crowded one.
    std::string crowded = host;
    // With the limits of 2 and 8, a third newcomer from one address replaces that address's oldest
    // even if only two are waiting. A newcomer from a fresh address replaces nobody until eight
    // wait.
    if (ofHost(host) < kMaxPendingPerHost) {
        if (pending_.size() < kMaxPending) return;
        std::size_t most = 0;
        for (const Peer& p : pending_) {
            // Only a strictly larger count wins, so a tie goes to the address that came first:
            // with A, A, B, B, C, C, D, D waiting, a newcomer E pushes out the older A.
            if (const std::size_t n = ofHost(p.host); n > most) {
                most = n;
                crowded = p.host;
            }
        }
    }
    // pending_ is in the order they came: the first of that address is its oldest.
    const auto oldest = std::find_if(pending_.begin(), pending_.end(), [&](const Peer& p) { return p.host == crowded; });
    if (oldest == pending_.end()) return;
    Warn("crowded", "too many newcomers at once; " + oldest->address + " makes room");
    pending_.erase(oldest);
}

void LanTransport::WorkPending() {
    const Clock::time_point now = Now();
    // The index moves on only when a newcomer stays, as an erased one shifts the next into its
    // place. Erasing, unlike swapping with the last, keeps the order of arrival that MakeRoomFor
    // relies on.
    for (std::size_t i = 0; i < pending_.size() && !peer_;) {
        Peer& p = pending_[i];
        std::array<std::uint8_t, kMaxHello> buffer{};
        bool keep = true;
        // One read for each newcomer in a Poll, so none holds up the others. A hello that comes in
        // pieces gathers in the newcomer's own reader.
        const ssize_t n = ::recv(p.socket.get(), buffer.data(), buffer.size(), 0);
        if (n == 0) {
            Warn("newcomer", "refused " + p.address + ": it closed before its hello");
            keep = false;
        } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            Warn("newcomer", "refused " + p.address + ": the connection broke");
            keep = false;
        } else if (n > 0) {
            p.reader.Append(buffer.data(), static_cast<std::size_t>(n));
            if (auto frame = p.reader.Next()) {
                keep = HandlePendingFrame(p, *frame);
                // Must return before anything else touches p or pending_: the vector was emptied
                // while the partner was taken.
                if (peer_) return;  // the partner: the offer is closed, the rest gone
            } else if (p.reader.error() != LanFrameReader::Error::None) {
                Warn("newcomer", "refused " + p.address + ": it sent a malformed or oversized hello");
                keep = false;
            }
        }
        // The deadline counts from the accept and is not moved by arriving bytes, so a hello sent
        // one byte at a time does not stretch it.
        if (keep && now - p.since > settings_.helloTimeout) {
            Warn("newcomer", "refused " + p.address + ": no hello in time");
            keep = false;
        }
        if (keep) {
            ++i;
        } else {
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

bool LanTransport::HandlePendingFrame(Peer& p, const LanFrameReader::Frame& frame) {
    // With an empty code the body ends in the newline after the service. For the service "duel"
    // that is 15 + 5 = 20 bytes, and the code is what follows byte 20. The newline also keeps an
    // offer of "duel" from matching a hello for "duel2".
    const Transport::Bytes prefix = JoinHelloBody(serviceId_, "");
    const bool hello = frame.kind == LanFrameReader::Kind::Hello && frame.body.size() >= prefix.size() &&
                       std::equal(prefix.begin(), prefix.end(), frame.body.begin());
    if (!hello) {
        Warn("newcomer", "refused " + p.address + ": its first frame is no hello of this game");
        return false;
    }
    const std::string code(frame.body.begin() + static_cast<std::ptrdiff_t>(prefix.size()), frame.body.end());
    // The gate is asked by host without the port, since a client gets a new port with each
    // connection and its wrong tries would not add up otherwise.
    const Refusal refusal = pairing().Check(p.host, code, Now());
    if (refusal != Refusal::None) {
        Warn("code", "refused " + p.address + ": " + RefusalText(refusal));
        const Transport::Bytes why{static_cast<std::uint8_t>(refusal)};
        Queue(p, LanFrameReader::Kind::Refused, why);
        // Has to happen here: returning false makes WorkPending erase the newcomer, and its
        // backlog goes with it.
        Flush(p);  // a few bytes: a fresh socket takes them at once
        return false;
    }
    // The partner: the offer ends, every other newcomer goes.
    Peer partner = std::move(p);
    // The peer has been moved out of pending_ because CloseListener below clears that vector. From
    // here on p must not be used.
    partner.greeted = true;
    partner.since = partner.lastHeard = Now();
    // What came after the hello is read under the partner's limit.
    const Transport::Bytes rest = partner.reader.TakeRest();
    // The old reader accepts bodies up to kMaxHello only, so it is replaced. The leftover bytes
    // had to be taken out first, or messages that came along with the hello would be lost.
    partner.reader = LanFrameReader(settings_.maxMessage);
    partner.reader.Append(rest.data(), rest.size());
    peer_.emplace(std::move(partner));
    CloseListener();
    // Only queued: WorkPeer sends it in the next Poll, ahead of any message the game queues after
    // Connected.
    Queue(*peer_, LanFrameReader::Kind::Hello, HelloBody(serviceId_));
    spdlog::info("network link: connected with {}", peer_->address);
    Post(Connected{});
    return false;
}

void LanTransport::Announce() {
    if (!announcer_ || Now() < nextAnnounce_) return;
    // Counted from now, not from the missed time, so a long pause between Polls leads to one
    // announcement and not to a burst.
    nextAnnounce_ = Now() + settings_.announceInterval;
    const std::string text = LanAnnouncement{listeningPort_, settings_.name}.Encode();
    for (const std::string& target : settings_.announceTo) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(settings_.discoveryPort);
        if (::inet_pton(AF_INET, target.c_str(), &to.sin_addr) != 1) continue;
        // A network without broadcast refuses; the other targets still get it.
        ::sendto(announcer_.get(), text.data(), text.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
}

// ----- searching -----

void LanTransport::StartDiscovery() {
    // A new search starts with an empty list, so games known from the last one count afresh
    // towards maxDevices. This happens even if the socket is already open and stays in use.
    reported_.clear();
    tooMany_ = false;
    ownAddresses_ = OwnAddresses();
    if (!radio_ || discovery_) return;
    SocketFd udp(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!udp) {
        spdlog::warn("network link: cannot search: {}", ErrorText(errno));
        return;
    }
    // Several games on one machine may search at once.
    SetFlag(udp.get(), SOL_SOCKET, SO_REUSEADDR);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    any.sin_port = htons(settings_.discoveryPort);
    if (::bind(udp.get(), reinterpret_cast<sockaddr*>(&any), sizeof any) != 0) {
        spdlog::warn("network link: cannot search on UDP port {}: {}", settings_.discoveryPort, ErrorText(errno));
        return;
    }
    discovery_ = std::move(udp);
    discoveryPort_ = BoundPort(discovery_.get());
}

void LanTransport::StopDiscovery() {
    discovery_.Close();
    discoveryPort_ = 0;
}

void LanTransport::ReadAnnouncements() {
    // One byte more than the largest announcement: a longer datagram comes out as 161 bytes
    // instead of looking like a whole one of 160.
    std::array<char, LanAnnouncement::kMaxDatagram + 1> buffer{};
    for (int i = 0; i < kDatagramsPerPump; ++i) {
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t got = ::recvfrom(discovery_.get(), buffer.data(), buffer.size(), 0,
                                       reinterpret_cast<sockaddr*>(&from), &size);
        if (got < 0) return;
        auto announcement = LanAnnouncement::Parse(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        if (!announcement) continue;  // someone else's datagram
        // The datagram's source port belongs to the announcer's UDP socket. The sender's IP is
        // kept and joined with the TCP port named in the text.
        from.sin_port = htons(announcement->port);
        // A game on this machine comes both by the broadcast, from the machine's own address, and
        // by loopback: it is one game, reached over loopback.
        const bool loopback = (ntohl(from.sin_addr.s_addr) >> 24) == 127;
        if (!loopback && std::find(ownAddresses_.begin(), ownAddresses_.end(), from.sin_addr.s_addr) != ownAddresses_.end()) {
            from.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        }
        const std::string address = AddressText(from);
        // Each announcement is reported: the game's list keeps it fresh and forgets silent ones.
        if (reported_.count(address) == 0) {
            // The limit counts distinct addresses. One already in the set skips this check, so
            // known games stay fresh in a full list, and the flag keeps the log to one line per
            // search.
            if (reported_.size() >= settings_.maxDevices) {
                if (!tooMany_) spdlog::warn("network link: more than {} games announced; the rest are not shown", settings_.maxDevices);
                tooMany_ = true;
                continue;
            }
            reported_.insert(address);
        }
        Post(DeviceFound{{announcement->name.empty() ? address : announcement->name, address}});
    }
}

// ----- connecting -----

void LanTransport::Connect(const std::string& address, const std::string& serviceId) {
    if (!radio_) {
        Post(ConnectFailed{"the network link is switched off"});
        return;
    }
    if (isConnected()) {
        spdlog::warn("network link: already connected; not connecting to {}", LanAnnouncement::CleanName(address));
        return;
    }
    // Port 0 means "any free one" when offering but is nothing to connect to, so the default takes
    // its place.
    const std::uint16_t ownPort = settings_.port != 0 ? settings_.port : kDefaultPort;
    const auto target = HostPort::Parse(address, ownPort);
    // Judged before the offer is closed below: a mistyped address leaves a running offer as it
    // was.
    if (!target) {
        Post(ConnectFailed{"'" + LanAnnouncement::CleanName(address) + "' is no address of the network link", Refusal::None,
                           JoinFailure::BadAddress});
        return;
    }
    CloseListener();  // one role at a time
    peer_.reset();
    serviceId_ = serviceId;
    const Clock::time_point now = Now();
    const std::string shown = target->host + ":" + std::to_string(target->port);
    // The attempt occupies peer_ from the start with no socket yet and connecting set. Its start
    // time begins the lookup deadline, or is renewed by OpenConnection.
    peer_.emplace(Peer{SocketFd(), shown, target->host, false, true, false, LanFrameReader(settings_.maxMessage), {}, now, now, now, {}});
    if (const auto numeric = NameLookup::Numeric(target->host, target->port)) {
        OpenConnection(*numeric);
        return;
    }
    spdlog::info("network link: looking up '{}'", target->host);
    // The lookup belongs to the peer, so resetting peer_ ends the attempt and the lookup's result
    // is no longer asked for.
    peer_->lookup = std::make_unique<NameLookup>(target->host, target->port, settings_.resolve, settings_.runLookup);
}

void LanTransport::OpenConnection(const NameLookup::Address& to) {
    Peer& p = *peer_;
    SocketFd tcp(::socket(to.socket.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!tcp) {
        DropPeer("cannot open a socket: " + ErrorText(errno));
        return;
    }
    SetFlag(tcp.get(), IPPROTO_TCP, TCP_NODELAY);
    p.address = AddressText(to.socket);
    // A non-blocking connect normally reports EINPROGRESS, and WorkPeer waits for the outcome. An
    // immediate success takes the same path, as the socket is then writable at once.
    if (::connect(tcp.get(), reinterpret_cast<const sockaddr*>(&to.socket), to.size) != 0 && errno != EINPROGRESS) {
        DropPeer("nobody answers (" + ErrorText(errno) + ")", Refusal::None, JoinFailure::NoAnswer);
        return;
    }
    p.socket = std::move(tcp);
    // The time spent on the lookup does not count against connectTimeout.
    p.since = p.lastHeard = p.lastSent = Now();
}

void LanTransport::Disconnect() {
    // Read before the reset. Only a connection that was up is reported; an unfinished attempt or
    // an open offer ends without an event.
    const bool wasUp = isConnected();
    peer_.reset();
    CloseListener();
    serviceId_.clear();
    if (wasUp) Post(Disconnected{});
}

void LanTransport::SetRadioEnabled(bool enabled) {
    // The links are closed before the flag changes; while it is off, Listen, Connect and
    // StartDiscovery open nothing.
    if (!enabled) {
        Disconnect();
        StopDiscovery();
    }
    radio_ = enabled;
}

void LanTransport::Fail(const std::string& reason, Refusal refusal, JoinFailure failure) {
    spdlog::warn("network link: {}", reason);
    Post(ConnectFailed{reason, refusal, failure});
}

// ----- the connection -----

bool LanTransport::Send(Bytes message) {
    if (!isConnected()) return false;
    if (message.size() > settings_.maxMessage) {
        spdlog::error("network link: a message of {} bytes is over the limit of {}; not sent", message.size(),
                      settings_.maxMessage);
        return false;
    }
    // True means queued, not delivered: WorkPeer sends the bytes in a later Poll. The backlog is
    // measured after queuing, so the message that takes it over the limit ends the connection.
    Queue(*peer_, LanFrameReader::Kind::Message, message);
    if (peer_->backlog.size() > settings_.maxBacklog) {
        DropPeer("the other side takes nothing more");
        return false;
    }
    return true;
}

void LanTransport::Queue(Peer& p, LanFrameReader::Kind kind, const Bytes& body) {
    const Bytes frame = LanFrameReader::Encode(kind, body.data(), body.size());
    p.backlog.insert(p.backlog.end(), frame.begin(), frame.end());
    // Stamped when queued, not when sent, so a queued keep-alive is not followed by another in the
    // next Poll while the socket is full.
    p.lastSent = Now();
}

void LanTransport::DropPeer(const std::string& reason, Refusal refusal, JoinFailure failure) {
    if (!peer_) return;
    // Copied because the reset destroys the peer that owns it.
    const std::string address = peer_->address;
    const bool wasUp = peer_->greeted;
    peer_.reset();
    // The greeting decides the event: a connection that was up gives Disconnected, an attempt that
    // had not got that far gives ConnectFailed with its cause.
    if (wasUp) {
        Warn("lost", "lost " + address + ": " + reason);
        Post(Disconnected{});
    } else {
        Fail(address + ": " + reason, refusal, failure);
    }
}

void LanTransport::Pump() {
    // The peer comes first, so a partner taken further down gets its first turn in the next Poll.
    if (peer_) WorkPeer();
    if (listener_) {
        AcceptClients();
        WorkPending();
    }
    if (listener_ && !isConnected()) Announce();
    if (discovery_) ReadAnnouncements();
}

void LanTransport::WorkPeer() {
    Peer& p = *peer_;
    const Clock::time_point now = Now();
    // The stages run in order: lookup, connect, hello, then traffic. Until the lookup is done the
    // peer has no socket, so this branch must not fall through.
    if (p.lookup) {
        std::optional<NameLookup::Result> found = p.lookup->Take();
        if (!found) {
            if (now - p.since > settings_.lookupTimeout) {
                DropPeer("looking up the name took too long", Refusal::None, JoinFailure::NoSuchHost);
            }
            return;
        }
        p.lookup.reset();
        if (!found->address) {
            DropPeer("no such host (" + found->error + ")", Refusal::None, JoinFailure::NoSuchHost);
            return;
        }
        OpenConnection(*found->address);
        return;  // the connection is asked for from the next Poll
    }
    if (p.connecting) {
        pollfd pfd{p.socket.get(), POLLOUT, 0};
        // A timeout of 0 only asks. Nothing reported means the connect is still under way.
        if (::poll(&pfd, 1, 0) <= 0) {
            if (now - p.since > settings_.connectTimeout) DropPeer("no answer", Refusal::None, JoinFailure::NoAnswer);
            return;
        }
        int error = 0;
        socklen_t size = sizeof error;
        ::getsockopt(p.socket.get(), SOL_SOCKET, SO_ERROR, &error, &size);
        // A failed connect also wakes the poll, so only the socket's pending error tells success
        // from refusal.
        if (error != 0) {
            DropPeer("nobody answers (" + ErrorText(error) + ")", Refusal::None, JoinFailure::NoAnswer);
            return;
        }
        p.connecting = false;
        // The hello deadline starts now, when the connection stands. The joining side speaks
        // first, and its hello leaves with the flush below.
        p.since = p.lastHeard = now;
        Queue(p, LanFrameReader::Kind::Hello, JoinHelloBody(serviceId_, joinCode()));
    }
    if (!Flush(*peer_)) {
        DropPeer("sending failed (" + ErrorText(errno) + ")");
        return;
    }
    // False means peer_ is empty, and p with it. The peer is looked up again only after this
    // check.
    if (!ReadPeer()) return;
    Peer& q = *peer_;
    // With the default settings a quiet side sends a keep-alive after 1 second without traffic and
    // a silent one is given up after 10, so a few late keep-alives do no harm.
    if (!q.greeted && now - q.since > settings_.helloTimeout) {
        DropPeer("no hello in time");
    } else if (q.greeted && now - q.lastHeard > settings_.peerTimeout) {
        DropPeer("silent for too long");
    } else if (q.greeted && now - q.lastSent > settings_.keepAliveInterval) {
        Queue(q, LanFrameReader::Kind::KeepAlive, {});
    }
}

bool LanTransport::Flush(Peer& p) {
    std::size_t sent = 0;
    bool ok = true;
    // The socket may take part of the backlog; the loop goes on until it is full or all is sent.
    // MSG_NOSIGNAL turns a closed connection into an error code, where SIGPIPE would by default
    // end the game.
    while (sent < p.backlog.size()) {
        const ssize_t n = ::send(p.socket.get(), p.backlog.data() + sent, p.backlog.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            ok = errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
            break;
        }
        sent += static_cast<std::size_t>(n);
    }
    bytesSent_ += sent;
    // What was not taken stays in front for the next Poll, so a frame may be cut anywhere and
    // still arrives in order.
    p.backlog.erase(p.backlog.begin(), p.backlog.begin() + static_cast<std::ptrdiff_t>(sent));
    return ok;
}

bool LanTransport::ReadPeer() {
    // What one Poll takes from the partner: whole frames up to the message budget, and new bytes
    // up to the read budget while no whole frame of the largest size can be waiting already.
    std::size_t messages = messagesWaiting();
    std::size_t total = 0;
    std::array<std::uint8_t, 4096> buffer{};
    for (;;) {
        // Frames already in the reader go first, before any new read. That delivers messages sent
        // just before a close, as long as the budget lasts, ahead of the Disconnected event.
        while (messages < kMessagesPerPoll) {
            auto frame = peer_->reader.Next();
            if (!frame) break;
            // Only game messages use up the budget; a hello or keep-alive does not.
            if (frame->kind == LanFrameReader::Kind::Message) ++messages;
            if (!HandleFrame(*frame)) return false;
        }
        switch (peer_->reader.error()) {
            case LanFrameReader::Error::None: break;
            case LanFrameReader::Error::TooLarge: DropPeer("it sent a frame over the limit"); return false;
            case LanFrameReader::Error::Malformed: DropPeer("it sent a malformed frame"); return false;
        }
        if (messages >= kMessagesPerPoll || total >= kReadPerPoll ||
            peer_->reader.buffered() > settings_.maxMessage + 5) {
            return true;
        }
        // At least 1, because the read budget was checked above. A recv of 0 bytes would return 0
        // and be taken for a closed connection below. With 16 KiB and a 4 KiB buffer, four full
        // reads use up the budget.
        const std::size_t want = std::min(buffer.size(), kReadPerPoll - total);
        const ssize_t n = ::recv(peer_->socket.get(), buffer.data(), want, 0);
        if (n == 0) {
            DropPeer("the connection was closed");
            return false;
        }
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return true;
            DropPeer("the connection broke (" + ErrorText(errno) + ")");
            return false;
        }
        total += static_cast<std::size_t>(n);
        // Any bytes count as a sign of life, even part of a frame, so a large message on a slow
        // line does not run into peerTimeout.
        peer_->lastHeard = Now();
        peer_->reader.Append(buffer.data(), static_cast<std::size_t>(n));
    }
}

bool LanTransport::HandleFrame(LanFrameReader::Frame& frame) {
    Peer& p = *peer_;
    if (!p.greeted) {
        // Only this side's own attempt to join waits here for the offer's answer.
        if (frame.kind == LanFrameReader::Kind::Refused) {
            // Any other body, such as an empty one or one of two bytes, is treated as a wrong
            // code.
            const Refusal why = frame.body.size() == 1 && frame.body[0] == static_cast<std::uint8_t>(Refusal::Blocked)
                                    ? Refusal::Blocked
                                    : Refusal::WrongCode;
            DropPeer(RefusalText(why), why);
            return false;
        }
        if (frame.kind != LanFrameReader::Kind::Hello) {
            DropPeer("it spoke before its hello");
            return false;
        }
        // Compared whole, since the offering side's hello has no code and nothing may follow the
        // service name.
        if (frame.body != HelloBody(serviceId_)) {
            DropPeer("it offers another game");
            return false;
        }
        p.greeted = true;
        spdlog::info("network link: connected with {}", p.address);
        Post(Connected{});
        return true;
    }
    // After the greeting only messages and keep-alives are in order; another hello or a late
    // refusal ends the connection.
    switch (frame.kind) {
        case LanFrameReader::Kind::Message: Post(Message{std::move(frame.body)}); return true;
        case LanFrameReader::Kind::KeepAlive: return true;
        case LanFrameReader::Kind::Hello:
        case LanFrameReader::Kind::Refused: break;
    }
    DropPeer("it said hello twice");
    return false;
}

}  // namespace devicelink
