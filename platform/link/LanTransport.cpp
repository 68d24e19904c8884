#include "platform/link/LanTransport.h"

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

constexpr std::string_view kHelloTag = "holdout-link 1\n";
/// Bytes read from the peer in one Poll at most, so that a flood cannot hold the frame.
constexpr std::size_t kReadPerPump = 1024 * 1024;
/// Datagrams read in one Poll at most.
constexpr int kDatagramsPerPump = 64;

std::string ErrorText(int error) { return std::strerror(error); }

std::string AddressText(const sockaddr_in& a) {
    std::array<char, INET_ADDRSTRLEN> ip{};
    ::inet_ntop(AF_INET, &a.sin_addr, ip.data(), ip.size());
    return std::string(ip.data()) + ":" + std::to_string(ntohs(a.sin_port));
}

/// The IPv4 addresses of this machine's own interfaces (network byte order).
std::vector<std::uint32_t> OwnAddresses() {
    std::vector<std::uint32_t> own;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return own;
    for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
        if (i->ifa_addr != nullptr && i->ifa_addr->sa_family == AF_INET) {
            own.push_back(reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr);
        }
    }
    ::freeifaddrs(list);
    return own;
}

/// "a.b.c.d:port" as a socket address; nullopt for anything else (no names are looked up).
std::optional<sockaddr_in> ParseAddress(const std::string& text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || text.size() > 21) return std::nullopt;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    if (::inet_pton(AF_INET, text.substr(0, colon).c_str(), &a.sin_addr) != 1) return std::nullopt;
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    unsigned port = 0;
    const auto [end, ec] = std::from_chars(first, last, port);
    if (ec != std::errc() || end != last || first == last || port == 0 || port > 65535) return std::nullopt;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    return a;
}

std::uint16_t BoundPort(int fd) {
    sockaddr_in a{};
    socklen_t size = sizeof a;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) != 0) return 0;
    return ntohs(a.sin_port);
}

void SetFlag(int fd, int level, int option) {
    const int one = 1;
    ::setsockopt(fd, level, option, &one, sizeof one);
}

std::string HostName() {
    std::array<char, 256> host{};
    if (::gethostname(host.data(), host.size() - 1) != 0) return "Holdout";
    std::string name = LanAnnouncement::CleanName(host.data());
    return name.empty() ? "Holdout" : name;
}

}  // namespace

LanTransport::LanTransport() : LanTransport(Settings{}) {}

LanTransport::LanTransport(Settings settings) : settings_(std::move(settings)) {
    settings_.name = LanAnnouncement::CleanName(settings_.name);
    if (settings_.name.empty()) settings_.name = HostName();
}

// The sockets close with their owners.
LanTransport::~LanTransport() = default;

LanTransport::Bytes LanTransport::HelloBody(const std::string& serviceId) {
    const std::string text = std::string(kHelloTag) + serviceId;
    Bytes body;
    body.reserve(text.size());
    for (const char ch : text) body.push_back(static_cast<std::uint8_t>(ch));
    return body;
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
    if (listener_) return;  // offered already; now under this service

    SocketFd tcp(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!tcp) {
        Fail("cannot open a socket: " + ErrorText(errno));
        return;
    }
    SetFlag(tcp.get(), SOL_SOCKET, SO_REUSEADDR);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    any.sin_port = htons(settings_.port);
    if (::bind(tcp.get(), reinterpret_cast<sockaddr*>(&any), sizeof any) != 0 || ::listen(tcp.get(), 4) != 0) {
        Fail("cannot offer the game on TCP port " + std::to_string(settings_.port) + ": " + ErrorText(errno));
        return;
    }
    listener_ = std::move(tcp);
    listeningPort_ = BoundPort(listener_.get());

    announcer_ = SocketFd(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (announcer_) {
        SetFlag(announcer_.get(), SOL_SOCKET, SO_BROADCAST);
    } else {
        spdlog::warn("network link: cannot announce the game ({}); others must be told the address", ErrorText(errno));
    }
    nextAnnounce_ = Clock::now();
    spdlog::info("network link: offering the game on TCP port {} as '{}'", listeningPort_, settings_.name);
}

void LanTransport::CloseListener() {
    listener_.Close();
    announcer_.Close();
    listeningPort_ = 0;
}

void LanTransport::AcceptClients() {
    for (;;) {
        sockaddr_in from{};
        socklen_t size = sizeof from;
        SocketFd client(::accept4(listener_.get(), reinterpret_cast<sockaddr*>(&from), &size,
                                  SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!client) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED) {
                spdlog::warn("network link: accepting a connection failed: {}", ErrorText(errno));
            }
            return;
        }
        const std::string address = AddressText(from);
        if (peer_) {
            spdlog::warn("network link: refused a second connection, from {}", address);
            continue;  // closed as it goes
        }
        SetFlag(client.get(), IPPROTO_TCP, TCP_NODELAY);
        const Clock::time_point now = Clock::now();
        peer_.emplace(Peer{std::move(client), address, true, false, false, LanFrameReader(settings_.maxMessage),
                           {}, now, now, now});
        Queue(LanFrameReader::Kind::Hello, HelloBody(serviceId_));
    }
}

void LanTransport::Announce() {
    if (!announcer_ || Clock::now() < nextAnnounce_) return;
    nextAnnounce_ = Clock::now() + settings_.announceInterval;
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
    std::array<char, LanAnnouncement::kMaxDatagram + 1> buffer{};
    for (int i = 0; i < kDatagramsPerPump; ++i) {
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t got = ::recvfrom(discovery_.get(), buffer.data(), buffer.size(), 0,
                                       reinterpret_cast<sockaddr*>(&from), &size);
        if (got < 0) return;
        auto announcement = LanAnnouncement::Parse(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        if (!announcement) continue;  // someone else's datagram
        from.sin_port = htons(announcement->port);
        // A game on this machine comes both by the broadcast, from the machine's own address, and
        // by loopback: it is one game, reached over loopback.
        const bool loopback = (ntohl(from.sin_addr.s_addr) >> 24) == 127;
        if (!loopback && std::find(ownAddresses_.begin(), ownAddresses_.end(), from.sin_addr.s_addr) != ownAddresses_.end()) {
            from.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        }
        const std::string address = AddressText(from);
        if (reported_.count(address) != 0) continue;
        if (reported_.size() >= settings_.maxDevices) {
            if (!tooMany_) spdlog::warn("network link: more than {} games announced; the rest are not shown", settings_.maxDevices);
            tooMany_ = true;
            continue;
        }
        reported_.insert(address);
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
        spdlog::warn("network link: already connected; not connecting to {}", address);
        return;
    }
    const auto target = ParseAddress(address);
    if (!target) {
        Post(ConnectFailed{"'" + LanAnnouncement::CleanName(address) + "' is no address of the network link"});
        return;
    }
    CloseListener();  // one role at a time
    peer_.reset();
    serviceId_ = serviceId;
    SocketFd tcp(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!tcp) {
        Fail("cannot open a socket: " + ErrorText(errno));
        return;
    }
    SetFlag(tcp.get(), IPPROTO_TCP, TCP_NODELAY);
    if (::connect(tcp.get(), reinterpret_cast<const sockaddr*>(&*target), sizeof *target) != 0 && errno != EINPROGRESS) {
        Fail("nobody answers at " + address + ": " + ErrorText(errno));
        return;
    }
    const Clock::time_point now = Clock::now();
    peer_.emplace(Peer{std::move(tcp), AddressText(*target), false, true, false, LanFrameReader(settings_.maxMessage),
                       {}, now, now, now});
}

void LanTransport::Disconnect() {
    const bool wasUp = isConnected();
    peer_.reset();
    CloseListener();
    serviceId_.clear();
    if (wasUp) Post(Disconnected{});
}

void LanTransport::SetRadioEnabled(bool enabled) {
    if (!enabled) {
        Disconnect();
        StopDiscovery();
    }
    radio_ = enabled;
}

void LanTransport::Fail(const std::string& reason) {
    spdlog::warn("network link: {}", reason);
    Post(ConnectFailed{reason});
}

// ----- the connection -----

bool LanTransport::Send(Bytes message) {
    if (!isConnected()) return false;
    if (message.size() > settings_.maxMessage) {
        spdlog::error("network link: a message of {} bytes is over the limit of {}; not sent", message.size(),
                      settings_.maxMessage);
        return false;
    }
    Queue(LanFrameReader::Kind::Message, message);
    if (peer_->backlog.size() > settings_.maxBacklog) {
        DropPeer("the other side takes nothing more");
        return false;
    }
    return true;
}

void LanTransport::Queue(LanFrameReader::Kind kind, const Bytes& body) {
    const Bytes frame = LanFrameReader::Encode(kind, body.data(), body.size());
    peer_->backlog.insert(peer_->backlog.end(), frame.begin(), frame.end());
    peer_->lastSent = Clock::now();
}

void LanTransport::DropPeer(const std::string& reason) {
    if (!peer_) return;
    const std::string address = peer_->address;
    const bool wasUp = peer_->greeted;
    const bool newcomer = peer_->fromListener;
    peer_.reset();
    if (wasUp) {
        spdlog::warn("network link: lost {}: {}", address, reason);
        // The game is over for this offer: to play again, offer again.
        CloseListener();
        Post(Disconnected{});
    } else if (newcomer) {
        spdlog::warn("network link: refused {}: {}", address, reason);
    } else {
        Fail(address + ": " + reason);
    }
}

void LanTransport::Pump() {
    // The present peer first: one that has just been refused makes room for the next.
    if (peer_) WorkPeer();
    if (listener_) AcceptClients();
    if (listener_ && !isConnected()) Announce();
    if (discovery_) ReadAnnouncements();
}

void LanTransport::WorkPeer() {
    Peer& p = *peer_;
    const Clock::time_point now = Clock::now();
    if (p.connecting) {
        pollfd pfd{p.socket.get(), POLLOUT, 0};
        if (::poll(&pfd, 1, 0) <= 0) {
            if (now - p.since > settings_.connectTimeout) DropPeer("no answer");
            return;
        }
        int error = 0;
        socklen_t size = sizeof error;
        ::getsockopt(p.socket.get(), SOL_SOCKET, SO_ERROR, &error, &size);
        if (error != 0) {
            DropPeer("nobody answers (" + ErrorText(error) + ")");
            return;
        }
        p.connecting = false;
        p.since = p.lastHeard = now;
        Queue(LanFrameReader::Kind::Hello, HelloBody(serviceId_));
    }
    if (!FlushPeer() || !ReadPeer()) return;
    Peer& q = *peer_;
    if (!q.greeted && now - q.since > settings_.helloTimeout) {
        DropPeer("no hello in time");
    } else if (q.greeted && now - q.lastHeard > settings_.peerTimeout) {
        DropPeer("silent for too long");
    } else if (q.greeted && now - q.lastSent > settings_.keepAliveInterval) {
        Queue(LanFrameReader::Kind::KeepAlive, {});
    }
}

bool LanTransport::FlushPeer() {
    Peer& p = *peer_;
    std::size_t sent = 0;
    while (sent < p.backlog.size()) {
        const ssize_t n = ::send(p.socket.get(), p.backlog.data() + sent, p.backlog.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
            DropPeer("sending failed (" + ErrorText(errno) + ")");
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    p.backlog.erase(p.backlog.begin(), p.backlog.begin() + static_cast<std::ptrdiff_t>(sent));
    return true;
}

bool LanTransport::ReadPeer() {
    std::array<std::uint8_t, 64 * 1024> buffer{};
    std::size_t total = 0;
    while (total < kReadPerPump) {
        const ssize_t n = ::recv(peer_->socket.get(), buffer.data(), buffer.size(), 0);
        if (n == 0) {
            DropPeer("the connection was closed");
            return false;
        }
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
            DropPeer("the connection broke (" + ErrorText(errno) + ")");
            return false;
        }
        total += static_cast<std::size_t>(n);
        peer_->lastHeard = Clock::now();
        peer_->reader.Append(buffer.data(), static_cast<std::size_t>(n));
        while (auto frame = peer_->reader.Next()) {
            if (!HandleFrame(*frame)) return false;
        }
        switch (peer_->reader.error()) {
            case LanFrameReader::Error::None: break;
            case LanFrameReader::Error::TooLarge: DropPeer("it sent a frame over the limit"); return false;
            case LanFrameReader::Error::Malformed: DropPeer("it sent a malformed frame"); return false;
        }
    }
    return true;
}

bool LanTransport::HandleFrame(LanFrameReader::Frame& frame) {
    Peer& p = *peer_;
    if (!p.greeted) {
        if (frame.kind != LanFrameReader::Kind::Hello) {
            DropPeer("it spoke before its hello");
            return false;
        }
        if (frame.body != HelloBody(serviceId_)) {
            DropPeer(p.fromListener ? "it asked for another game" : "it offers another game");
            return false;
        }
        p.greeted = true;
        spdlog::info("network link: connected with {}", p.address);
        Post(Connected{});
        return true;
    }
    switch (frame.kind) {
        case LanFrameReader::Kind::Message: Post(Message{std::move(frame.body)}); return true;
        case LanFrameReader::Kind::KeepAlive: return true;
        case LanFrameReader::Kind::Hello: break;
    }
    DropPeer("it said hello twice");
    return false;
}

}  // namespace devicelink
